/*
 * Turns a world into one JSON object at the moment of the call. dumpState gathers the sections,
 * and the helpers above it each convert one part. Components are written through the fields their
 * class described, so a new described field shows up here without a change to this code.
 * Enumerations, colours and the sky name go through FieldCodec, which TypeBuilder also uses to
 * write fields, so they look the same in every section. Optional facts are either null or a
 * left-out key, depending on the section.
 */
#include "engine/dump/StateDump.h"

#include "engine/World.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

#include <variant>

namespace hari {

using nlohmann::json;

namespace {

// A JSON number holds a double, so a float widens on the way: 0.1f prints as 0.10000000149011612.
json vec(const math::Vec3& v) { return json::array({v.x, v.y, v.z}); }
json color(const math::Color& c) { return FieldCodec<math::Color>::write(c); }

// Described fields share one object with "type" and "enabled", so a field must not use either
// name: it would overwrite that entry. Members described with `view` are written here too, since
// they sit in the same list.
json dumpComponent(const Component& c) {
    json out = {{"type", c.type().name}, {"enabled", c.isEnabled()}};
    for (const FieldInfo& field : c.type().fields)
        out[field.name] = field.write(c);
    return out;
}

json dumpObject(const GameObject& o) {
    // Starts as an explicit array so that an object without listed components gives [] and not
    // null.
    json components = json::array();
    for (const auto& part : o.components())
        if (!part->type().internal)
            components.push_back(dumpComponent(*part));
    json out = {{"id", o.id},
                {"name", o.name},
                {"tag", o.tag},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", vec(o.position())},
                {"rotation", vec(o.eulerAngles())},
                {"components", std::move(components)}};
    // A root has no "parent" key at all, rather than a null one.
    if (o.parent())
        out["parent"] = o.parent()->id;
    // The layout is worked out for objects with a Widget; others carry no "rect".
    if (o.getComponent<Widget>())
        out["rect"] = toJson(layoutOf(o));
    return out;
}

// The kind is stored beside the value because JSON has one number type for readers in many
// languages, so an int 1 and a float 1 could be confused. The last branch takes whatever is
// neither int nor float as a string; std::get would throw if the variant held a further type.
json dumpPrefs(const PreferenceStore& store) {
    json out = json::object();
    for (const auto& [key, value] : store.all()) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out[key] = {{"kind", "int"}, {"value", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            out[key] = {{"kind", "float"}, {"value", *f}};
        else
            out[key] = {{"kind", "string"}, {"value", std::get<std::string>(value)}};
    }
    return out;
}

json dumpQuality(const QualitySettings& q) {
    const QualityPreset& p = q.preset();
    return {{"level", q.level()},
            {"name", p.name},
            {"renderScale", p.renderScale},
            {"antiAliasing", p.antiAliasing},
            {"shadowMapSize", p.shadowMapSize},
            {"shadowCascades", p.shadowCascades},
            {"shadowDistance", p.shadowDistance},
            {"shadowFilter", FieldCodec<ShadowFilter>::write(p.shadowFilter)},
            {"pixelLights", p.pixelLights},
            {"textureFilter", FieldCodec<TextureFilter>::write(p.textureFilter)},
            {"anisotropy", p.anisotropy},
            {"spotShadows", p.spotShadows},
            {"brightness", p.brightness},
            {"contrast", p.contrast},
            {"particles", p.particles}};
}

// An empty source name becomes null. The bus is reduced to a yes or no, so sounds on buses other
// than Music look alike.
json dumpSound(const PlayedSound& s) {
    return {{"clip", s.clip},
            {"source", s.source.empty() ? json(nullptr) : json(s.source)},
            {"position", vec(s.position)},
            {"volume", s.volume},
            {"pitch", s.pitch},
            {"loop", s.loop},
            {"spatial", s.spatial},
            {"music", s.bus == AudioBus::Music},
            {"gain", s.gain},
            {"pan", s.pan},
            {"time", s.time}};
}

// The record of what played exists only headless, where the null backend keeps it.
json dumpAudio(AudioSystem& audio) {
    json playing = json::array();
    for (const PlayedSound& s : audio.playing())
        playing.push_back(dumpSound(s));
    json out = {{"playing", std::move(playing)}};
    // Without a recorder both keys are left out, so a reader can tell "not recorded" from "nothing
    // played", which is an empty list.
    if (const NullAudioBackend* recorder = audio.recorder()) {
        json played = json::array();
        for (const PlayedSound& s : recorder->played())
            played.push_back(dumpSound(s));
        out["played"] = std::move(played);
        out["playedCount"] = recorder->playedCount();
    }
    return out;
}

json dumpRender(World& world) {
    const RenderSettings& r = world.render;
    // There may be no main camera, for which the far clip is written as null.
    const Camera* camera = world.mainCamera();
    return {{"fog",
             {{"enabled", r.fog.enabled},
              {"mode", FieldCodec<FogMode>::write(r.fog.mode)},
              {"color", color(r.fog.color)},
              {"density", r.fog.density},
              {"start", r.fog.start},
              {"end", r.fog.end}}},
            {"ambient", color(r.ambient)},
            {"sky", FieldCodec<AssetName<AssetKind::Sky>>::write(r.sky)},
            {"cameraFarClip", camera ? json(camera->farClip) : json(nullptr)},
            {"quality", dumpQuality(world.quality)}};
}

json dumpGui(const Gui& gui) {
    json out = json::array();
    for (const GuiItem& item : gui.items())
        out.push_back(toJson(item));
    return out;
}

json dumpDrawn(const DrawnList& drawn) {
    json out = json::array();
    for (const DrawnItem& item : drawn.items())
        out.push_back(toJson(item));
    return out;
}

json dumpLog() {
    json out = json::array();
    for (const log::Entry& e : log::entries())
        out.push_back({{"level", log::levelName(e.level)}, {"text", e.text}});
    return out;
}

} // namespace

// Objects form a flat list in the world's own order; the hierarchy is rebuilt from the "parent"
// ids. nlohmann::json sorts the keys of an object, so the order of the entries below does not
// affect the text.
json dumpState(World& world) {
    json objects = json::array();
    for (const auto& object : world.objects())
        objects.push_back(dumpObject(*object));
    return {{"scene", world.scenes().activeScene()},
            {"frame", world.time.frameCount},
            {"time", world.time.time},
            {"timeScale", world.time.timeScale},
            {"objects", std::move(objects)},
            {"drawn", dumpDrawn(world.drawn)},
            {"prefs", dumpPrefs(world.prefs())},
            {"render", dumpRender(world)},
            {"gui", dumpGui(world.gui)},
            {"audio", dumpAudio(world.audio())},
            {"log", dumpLog()},
            {"logDropped", log::droppedLines()}};
}

} // namespace hari
