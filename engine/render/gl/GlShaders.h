#pragma once

namespace hari::gl {

/// Most lights a mesh is lit by; further ones are left out.
inline constexpr int maxLights = 8;

/// Lit, fogged meshes, one instance per drawn item. The blend-shape squash is applied in mesh
/// space.
inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec3 normal0;
layout(location = 7) in vec3 normal1;
layout(location = 8) in vec3 normal2;
layout(location = 9) in vec4 instanceColor;
layout(location = 10) in vec3 instanceEmission;
layout(location = 11) in vec3 shapeScale;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
flat out vec4 color;
flat out vec3 emission;
void main() {
    vec4 p = mat4(model0, model1, model2, model3) * vec4(position * shapeScale, 1.0);
    worldPosition = p.xyz;
    worldNormal = mat3(normal0, normal1, normal2) * normal;
    color = instanceColor;
    emission = instanceEmission;
    gl_Position = viewProjection * p;
}
)";

inline constexpr const char* meshFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
flat in vec4 color;
flat in vec3 emission;
out vec4 fragment;
uniform vec3 ambient;
uniform vec3 eye;
uniform int lightCount;
uniform int lightKind[8];
uniform vec3 lightPosition[8];
uniform vec3 lightDirection[8];
uniform vec3 lightColor[8];
uniform float lightRange[8];
uniform int fogMode;
uniform vec3 fogColor;
uniform float fogDensity;
uniform float fogStart;
uniform float fogEnd;

float fogFactor(float d) {
    if (fogMode == 1)
        return fogEnd > fogStart ? clamp((fogEnd - d) / (fogEnd - fogStart), 0.0, 1.0) : (d < fogEnd ? 1.0 : 0.0);
    if (fogMode == 2)
        return exp(-fogDensity * d);
    if (fogMode == 3)
        return exp(-(fogDensity * d) * (fogDensity * d));
    return 1.0;
}

void main() {
    vec3 n = normalize(worldNormal);
    vec3 lit = ambient;
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight = -lightDirection[i];
        float reach = 1.0;
        if (lightKind[i] != 0) {
            vec3 offset = lightPosition[i] - worldPosition;
            float d = length(offset);
            toLight = offset / max(d, 0.0001);
            float fade = clamp(1.0 - d / max(lightRange[i], 0.0001), 0.0, 1.0);
            reach = fade * fade;
            if (lightKind[i] == 2)
                reach *= smoothstep(0.8, 0.9, dot(-toLight, lightDirection[i]));
        }
        lit += lightColor[i] * max(dot(n, toLight), 0.0) * reach;
    }
    vec3 surface = color.rgb * lit + emission;
    float f = fogFactor(length(worldPosition - eye));
    fragment = vec4(mix(fogColor, surface, f), color.a);
}
)";

/// The sky gradient on a triangle that covers the screen at the far end of the depth range.
inline constexpr const char* skyVertex = R"(
out vec2 screen;
void main() {
    screen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(screen, 1.0, 1.0);
}
)";

inline constexpr const char* skyFragment = R"(
in vec2 screen;
out vec4 fragment;
uniform mat4 inverseViewProjection;
uniform int hasCamera;
uniform vec3 top;
uniform vec3 horizon;
void main() {
    float up = screen.y * 0.5 + 0.5;
    if (hasCamera == 1) {
        vec4 far = inverseViewProjection * vec4(screen, 1.0, 1.0);
        vec4 near = inverseViewProjection * vec4(screen, -1.0, 1.0);
        up = normalize(far.xyz / far.w - near.xyz / near.w).y;
    }
    vec3 sky = up >= 0.0 ? mix(horizon, top, pow(clamp(up, 0.0, 1.0), 0.6))
                         : mix(horizon, horizon * 0.55, clamp(-up * 4.0, 0.0, 1.0));
    fragment = vec4(sky, 1.0);
}
)";

/// Trails: unlit white ribbons that fade towards their tails.
inline constexpr const char* trailVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in float alpha;
uniform mat4 viewProjection;
out float fade;
void main() {
    fade = alpha;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

inline constexpr const char* trailFragment = R"(
in float fade;
out vec4 fragment;
void main() { fragment = vec4(1.0, 1.0, 1.0, 0.85 * fade); }
)";

} // namespace hari::gl
