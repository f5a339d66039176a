#pragma once

namespace hari {

class AssetLibrary;
class AudioSystem;
class Gui;
class Input;
class PhysicsWorld;
struct RenderSettings;
struct Time;

/// The services a world composes, as the components of its subsystems reach them from below.
/// Core names them only: a subsystem includes the header of each service it uses, never the
/// world, so the world stays the one roof over them all. Each lives as long as its world.
struct WorldServices {
    Time& time;
    Input& input;
    Gui& gui;
    AssetLibrary& assets;
    RenderSettings& render;
    PhysicsWorld& physics;
    AudioSystem& audio;
};

} // namespace hari
