/*
 * Enters each atmosphere component into the shared type registry under a fixed text name, in one
 * call that needs no scene or world. The header includes supply the complete class types that the
 * template calls need.
 */
#include "game/atmosphere/AtmosphereTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/atmosphere/AutoCameraChanger.h"
#include "game/atmosphere/CameraClippingPlaneManager.h"
#include "game/atmosphere/FastClockController.h"
#include "game/atmosphere/FastClockSky.h"
#include "game/atmosphere/FastHourMinuteClockController.h"
#include "game/atmosphere/FogColorChanger.h"
#include "game/atmosphere/FogDistanceChanger.h"
#include "game/atmosphere/GraphicSettingsManager.h"
#include "game/atmosphere/HE_H_distortedLight.h"
#include "game/atmosphere/LightingColorChanger.h"
#include "game/atmosphere/ManualCameraChanger.h"
#include "game/atmosphere/QualityChoiceMarks.h"
#include "game/atmosphere/SkyboxChanger.h"
#include "game/atmosphere/toggleFloorLights.h"

namespace hari::atmosphere {

void registerAtmosphereTypes() {
    TypeRegistry& r = types();
    // Each name is a literal of its own, so renaming a class leaves its registered name as it was
    // until the string is changed too. FastClock, the base of this clock and the next, has no
    // entry: it offers only the protected describeClock, which both controllers call from their
    // own describe.
    r.add<FastClockController>("FastClockController");
    r.add<FastHourMinuteClockController>("FastHourMinuteClockController");
    r.add<FastClockSky>("FastClockSky");
    r.add<SkyboxChanger>("SkyboxChanger");
    r.add<LightingColorChanger>("LightingColorChanger");
    r.add<FogColorChanger>("FogColorChanger");
    r.add<toggleFloorLights>("toggleFloorLights");
    r.add<HE_H_distortedLight>("HE_H_distortedLight");
    r.add<GraphicSettingsManager>("GraphicSettingsManager");
    r.add<CameraClippingPlaneManager>("CameraClippingPlaneManager");
    r.add<FogDistanceChanger>("FogDistanceChanger");
    r.add<ManualCameraChanger>("ManualCameraChanger");
    r.add<AutoCameraChanger>("AutoCameraChanger");
    r.add<QualityChoiceMarks>("QualityChoiceMarks");
}

} // namespace hari::atmosphere
