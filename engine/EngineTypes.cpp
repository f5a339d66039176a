/*
 * Pairs engine component classes with text names in the registry that types() returns, in one
 * straight run without branches or a result to check. A component class added to the engine gets
 * its entry through one more add line here, along with the include that declares it.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/BoneCollider.h"
#include "engine/animation/BoneSprings.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/OccluderFade.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/TemplateInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"

namespace hari {

void registerEngineTypes() {
    // Bound by reference: with a plain TypeRegistry the entries would go into a local copy and
    // vanish on return.
    TypeRegistry& r = types();
    // The compiler does not check the string against the template argument, so renaming a class
    // leaves its registered name as it was until the text is edited too.
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<PhysicsBody>("PhysicsBody");
    r.add<CharacterCapsule>("CharacterCapsule");
    r.add<Animator>("Animator");
    r.add<ClipAnimation>("ClipAnimation");
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<BlendShapes>("BlendShapes");
    r.add<ModelRenderer>("ModelRenderer");
    // No include here is named after ModelPart; its declaration arrives through another header, so
    // an include that looks spare may still be needed.
    r.add<ModelPart>("ModelPart");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<BoneSprings>("BoneSprings");
    r.add<BoneCollider>("BoneCollider");
    r.add<OccluderFade>("OccluderFade");
    r.add<AudioSource>("AudioSource");
    r.add<Canvas>("Canvas");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Slider>("Slider");
    r.add<Button>("Button");
    r.add<TextField>("TextField");
    r.add<TouchButton>("TouchButton");
    r.add<TouchJoystick>("TouchJoystick");
    r.add<TemplateInstance>("TemplateInstance");
}

} // namespace hari
