#pragma once

#include <string>

namespace hari::gl {

/// Most lights a mesh is lit by; further ones are left out.
inline constexpr int maxLights = 8;

/// Most shadow cascades the mesh shader reads.
inline constexpr int maxCascades = 4;

/// The per-instance inputs of every mesh program; the blend-shape squash is applied in mesh
/// space. Programs that cut out masked fragments start with `#define ALPHA_MASK 1`.
inline constexpr const char* meshInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 normal0;
layout(location = 7) in vec4 normal1;
layout(location = 8) in vec4 normal2;
layout(location = 9) in vec4 instanceColor;
layout(location = 10) in vec4 instanceEmission;
layout(location = 11) in vec4 jointIndices;
layout(location = 12) in vec4 tangent;
layout(location = 13) in vec2 meshUv;
layout(location = 14) in vec4 vertexColor;
layout(location = 15) in vec4 jointWeights;
uniform mat4 viewProjection;

// The squash rides in the normal matrix's spare fourth row.
vec3 shapeScaleOf() { return vec3(normal0.w, normal1.w, normal2.w); }

// The model matrix's fourth row is always (0, 0, 0, 1), so its first three places carry the
// colour map's tiling and the alpha cut-off.
mat4 modelOf() { return mat4(vec4(model0.xyz, 0.0), vec4(model1.xyz, 0.0), vec4(model2.xyz, 0.0), model3); }
vec2 tilingOf() { return vec2(model0.w, model1.w); }
float cutoffOf() { return model2.w; }

// Mesh space to the instance's space: a skinned mesh's joints in their pose (the instance's
// model matrix is then the identity), the identity for the others.
#if SKINNED
uniform mat4 joints[128];
mat4 skinOf() {
    return joints[int(jointIndices.x)] * jointWeights.x + joints[int(jointIndices.y)] * jointWeights.y +
           joints[int(jointIndices.z)] * jointWeights.z + joints[int(jointIndices.w)] * jointWeights.w;
}
#else
mat4 skinOf() { return mat4(1.0); }
#endif
)";

/// The lights, shared by the per-vertex and the per-pixel pass; colours are linear. Software
/// rasterisers run both sides of every branch, so each kind of light goes through the same
/// sums: a directional light sits at w = 0 in the direction it comes from, with no fall-off
/// (inverse range 0), and lights other than spots have a cone that lets everything through.
inline constexpr const char* lightFunctions = R"(
uniform int lightCount;
const int pixelLightCount = PIXEL_LIGHTS;
uniform vec4 lightPosition[8];
uniform vec3 lightDirection[8];
uniform vec3 lightColor[8];
uniform float lightInverseRange[8];
uniform vec2 lightCone[8];

vec3 lightFrom(int i, vec3 p, vec3 n) {
    vec3 offset = lightPosition[i].xyz - p * lightPosition[i].w;
    float d = length(offset);
    vec3 toLight = offset / max(d, 0.0001);
    float fade = clamp(1.0 - d * lightInverseRange[i], 0.0, 1.0);
    float reach = fade * fade * smoothstep(lightCone[i].x, lightCone[i].y, dot(-toLight, lightDirection[i]));
    return lightColor[i] * max(dot(n, toLight), 0.0) * reach;
}

// The same for a light whose kind the program knows, so it leaves out what that kind does not
// need: a directional light has no distance, a point light no cone.
vec3 knownLight(int i, vec3 p, vec3 n, bool directional, bool spot) {
    if (directional)
        return lightColor[i] * max(dot(n, lightPosition[i].xyz), 0.0);
    vec3 offset = lightPosition[i].xyz - p;
    float d = length(offset);
    vec3 toLight = offset / max(d, 0.0001);
    float fade = clamp(1.0 - d * lightInverseRange[i], 0.0, 1.0);
    float reach = fade * fade;
    if (spot)
        reach *= smoothstep(lightCone[i].x, lightCone[i].y, dot(-toLight, lightDirection[i]));
    return lightColor[i] * max(dot(n, toLight), 0.0) * reach;
}
)";

/// Lit, shadowed and fogged meshes, one instance per drawn item. On built-in shapes colour maps
/// are laid along the surface in world units (the face most square to the normal), so a
/// stretched box keeps its texel size; models bring their own coordinates. Vertex colours are
/// linear, instance colours as authored. Lights past PIXEL_LIGHTS are shaded per vertex; the
/// program starts with meshDefines.
inline const std::string meshVertex = std::string(meshInputs) + lightFunctions + R"(
uniform int planarUv;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec3 vertexLight;
out vec4 color;
out vec4 worldTangent;
flat out vec3 emission;
flat out float unlit;
flat out float cutoff;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }

void main() {
    mat4 skin = skinOf();
    vec3 local = (skin * vec4(position * shapeScaleOf(), 1.0)).xyz;
    mat4 model = modelOf();
    vec4 p = model * vec4(local, 1.0);
    vec3 sized = local * vec3(length(model0.xyz), length(model1.xyz), length(model2.xyz));
    vec3 a = abs(normal);
    vec2 planar = a.x >= a.y && a.x >= a.z ? sized.zy : (a.y >= a.z ? sized.xz : sized.xy);
    uv = planarUv == 1 ? planar * tilingOf() : meshUv;
    worldPosition = p.xyz;
    worldNormal = mat3(normal0.xyz, normal1.xyz, normal2.xyz) * (mat3(skin) * normal);
    worldTangent = vec4(mat3(model) * (mat3(skin) * tangent.xyz), tangent.w);
    vec3 n = normalize(worldNormal);
    vertexLight = vec3(0.0);
    for (int i = pixelLightCount; i < lightCount; ++i)
        vertexLight += lightFrom(i, worldPosition, n);
    color = vec4(toLinear(instanceColor.rgb), instanceColor.a) * vertexColor;
    emission = toLinear(instanceEmission.rgb);
    unlit = instanceEmission.a;
    cutoff = cutoffOf();
    gl_Position = viewProjection * p;
}
)";

inline const std::string meshFragment = std::string(lightFunctions) + R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec3 vertexLight;
in vec4 color;
in vec4 worldTangent;
flat in vec3 emission;
flat in float unlit;
flat in float cutoff;
out vec4 fragment;
uniform sampler2D colorMap;
#if SURFACE_MAPS
uniform sampler2D normalMap;
uniform sampler2D occlusionMap;
uniform sampler2D emissionMap;
uniform float normalScale;
uniform float occlusionStrength;
#endif
uniform highp sampler2DShadow shadowMap;
uniform vec3 ambientSky;
uniform vec3 ambientGround;
uniform vec3 eye;
uniform vec3 viewForward;
const int shadowCascades = SHADOW_CASCADES;
uniform mat4 shadowMatrix[4];
uniform float cascadeEnd[4];
uniform float cascadeTexel[4];
const int shadowTaps = SHADOW_TAPS;
uniform vec2 shadowTexel;
uniform float shadowStrength;
#if SPOT_SHADOWS > 0
uniform highp sampler2DShadow spotShadowMap;
const int spotShadowCount = SPOT_SHADOWS;
uniform int spotShadowLight[4];
uniform mat4 spotShadowMatrix[4];
uniform float spotShadowSlope[4];
uniform float spotShadowStrength[4];
uniform vec2 spotShadowBounds[4];
uniform vec2 spotShadowTexel;
#endif
uniform vec3 fogColor;
uniform float fogDensity;
uniform float fogStart;
uniform float fogEnd;

float fogFactor(float d) {
#if FOG_MODE == 1
    return fogEnd > fogStart ? clamp((fogEnd - d) / (fogEnd - fogStart), 0.0, 1.0) : (d < fogEnd ? 1.0 : 0.0);
#elif FOG_MODE == 2
    return exp(-fogDensity * d);
#elif FOG_MODE == 3
    return exp(-(fogDensity * d) * (fogDensity * d));
#else
    return 1.0;
#endif
}

// How much of the main light reaches this point: 1 in full light, towards 0 in shadow.
float sunlight(vec3 n) {
#if SHADOW_CASCADES == 0
    return 1.0;
#else
    float depth = dot(worldPosition - eye, viewForward);
    float last = cascadeEnd[shadowCascades - 1];
    if (depth >= last)
        return 1.0;
    int c = 0;
    for (int i = 0; i < shadowCascades - 1; ++i)
        if (depth > cascadeEnd[i])
            c = i + 1;
    // Moving the lookup out along the normal keeps lit faces from shadowing themselves.
    vec4 s = shadowMatrix[c] * vec4(worldPosition + n * cascadeTexel[c] * 1.5, 1.0);
    int r = shadowTaps / 2;
    float sum = 0.0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            sum += texture(shadowMap, vec3(s.xy + vec2(float(x), float(y)) * shadowTexel, s.z - 0.0005));
    float lit = sum / float(shadowTaps * shadowTaps);
    float fade = clamp((last - depth) / (0.15 * last), 0.0, 1.0);
    return mix(1.0, lit, shadowStrength * fade);
#endif
}

#if SPOT_SHADOWS > 0
// How much of spot light `i` reaches this point through its shadow map, slot `k` of the atlas.
float spotlight(int k, int i, vec3 n) {
    float d = length(lightPosition[i].xyz - worldPosition);
    vec4 s = spotShadowMatrix[k] * vec4(worldPosition + n * spotShadowSlope[k] * d * 1.5, 1.0);
    if (s.w <= 0.0)
        return 1.0;
    vec3 m = s.xyz / s.w;
    if (m.x < spotShadowBounds[k].x || m.x > spotShadowBounds[k].y || m.y < 0.0 || m.y > 1.0 || m.z > 1.0)
        return 1.0;
    int r = shadowTaps / 2;
    float sum = 0.0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            sum += texture(spotShadowMap, vec3(m.xy + vec2(float(x), float(y)) * spotShadowTexel, m.z - 0.00005));
    return mix(1.0, sum / float(shadowTaps * shadowTaps), spotShadowStrength[k]);
}
#endif

// The normal the lighting uses: the vertices' bent by the normal map, whose red and green
// run along the tangent and the map's V axis. Without a map (a flat one is bound) it stays.
vec3 surfaceNormal() {
    vec3 n = normalize(worldNormal);
#if SURFACE_MAPS
    vec3 t = worldTangent.xyz - n * dot(n, worldTangent.xyz);
    if (dot(t, t) < 1e-12)
        return n;
    t = normalize(t);
    vec3 b = cross(n, t) * (worldTangent.w < 0.0 ? -1.0 : 1.0);
    vec3 m = texture(normalMap, uv).xyz * 2.0 - 1.0;
    m.xy *= normalScale;
    n = normalize(t * m.x + b * m.y + n * m.z);
#endif
    return n;
}

void main() {
    vec4 base = texture(colorMap, uv) * color;
#if ALPHA_MASK
    if (base.a < cutoff)
        discard;
    // What is kept is whole; only a fading object's own opacity still shows.
    base.a = color.a;
#endif
    vec3 n = surfaceNormal();
#if SURFACE_MAPS
    // Occlusion shades only the light that comes from all around, as direct light finds its way in.
    float occlusion = mix(1.0, texture(occlusionMap, uv).r, occlusionStrength);
    vec3 glow = emission * texture(emissionMap, uv).rgb;
#else
    float occlusion = 1.0;
    vec3 glow = emission;
#endif
    vec3 lit = mix(ambientGround, ambientSky, n.y * 0.5 + 0.5) * occlusion + vertexLight;
    // Looked up once: inside the loop every light would pay for the shadow map.
    float sun = sunlight(n);
    for (int i = 0; i < pixelLightCount; ++i)
        lit += knownLight(i, worldPosition, n, ((DIRECTIONAL_LIGHTS >> i) & 1) != 0, ((SPOT_LIGHTS >> i) & 1) != 0) *
               (i == 0 ? sun : 1.0);
#if SPOT_SHADOWS > 0
    // Spot shadows take back the light that does not reach.
    for (int k = 0; k < spotShadowCount; ++k) {
        int i = spotShadowLight[k];
        lit -= lightFrom(i, worldPosition, n) * (1.0 - spotlight(k, i, n));
    }
#endif
    vec3 surface = base.rgb * mix(lit, vec3(1.0), unlit) + glow;
    float f = fogFactor(length(worldPosition - eye));
    vec3 linear = mix(fogColor, surface, f);
    fragment = vec4(pow(max(linear, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

/// The first lines of a mesh program for a frame: whether it draws skinned meshes, whether it
/// reads normal, occlusion and emission maps and whether it cuts out masked fragments, how many lights are shaded per
/// pixel and which of those are directional and which spots (a bit each, the first light lowest), the shadow cascades
/// and filter taps, the fog mode (0 none, 1 linear, 2 and 3 exponential) and the spot shadows. Software rasterisers run
/// both sides of every branch and every turn of a loop whose end they cannot see, so each frame's program has these
/// built in.
inline std::string meshDefines(int pixelLights, int directionalMask, int spotMask, int cascades, int taps, int fog,
                               int spotShadows, bool skinned, bool surfaceMaps, bool masked) {
    return std::string(skinned ? "#define SKINNED 1\n" : "#define SKINNED 0\n") +
           (surfaceMaps ? "#define SURFACE_MAPS 1\n" : "#define SURFACE_MAPS 0\n") +
           (masked ? "#define ALPHA_MASK 1\n" : "#define ALPHA_MASK 0\n") + "#define PIXEL_LIGHTS " +
           std::to_string(pixelLights) + "\n#define DIRECTIONAL_LIGHTS " + std::to_string(directionalMask) +
           "\n#define SPOT_LIGHTS " + std::to_string(spotMask) + "\n#define SHADOW_CASCADES " +
           std::to_string(cascades) + "\n#define SHADOW_TAPS " + std::to_string(taps) + "\n#define FOG_MODE " +
           std::to_string(fog) + "\n#define SPOT_SHADOWS " + std::to_string(spotShadows) + "\n";
}

/// Depth from a light, for the shadow maps; masked programs leave out the fragments a masked
/// material cuts away, so its holes let light through.
inline const std::string depthVertex = std::string(meshInputs) + R"(
#if ALPHA_MASK
out vec2 uv;
out float alpha;
flat out float cutoff;
#endif
void main() {
#if ALPHA_MASK
    uv = meshUv;
    alpha = instanceColor.a * vertexColor.a;
    cutoff = cutoffOf();
#endif
    gl_Position = viewProjection * (modelOf() * (skinOf() * vec4(position * shapeScaleOf(), 1.0)));
}
)";

inline constexpr const char* depthFragment = R"(
#if ALPHA_MASK
in vec2 uv;
in float alpha;
flat in float cutoff;
uniform sampler2D colorMap;
#endif
void main() {
#if ALPHA_MASK
    if (texture(colorMap, uv).a * alpha < cutoff)
        discard;
#endif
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

/// Particles: one billboard facing the camera per instance, its corners made from the vertex's
/// index, so no vertex buffer is needed beside the instances'. Colours are as authored, like
/// the trails'; without a colour map each is a soft round dot.
inline constexpr const char* particleVertex = R"(
layout(location = 0) in vec4 placeAndSize;
layout(location = 1) in vec4 colour;
uniform mat4 view;
uniform mat4 projection;
out vec2 corner;
out vec4 tint;
void main() {
    corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    tint = colour;
    vec4 eye = view * vec4(placeAndSize.xyz, 1.0);
    eye.xy += (corner - 0.5) * placeAndSize.w;
    gl_Position = projection * eye;
}
)";

inline constexpr const char* particleFragment = R"(
in vec2 corner;
in vec4 tint;
uniform sampler2D map;
uniform int textured;
out vec4 fragment;
void main() {
    vec4 texel;
    if (textured == 1) {
        texel = texture(map, vec2(corner.x, 1.0 - corner.y));
    } else {
        float edge = clamp(1.0 - length(corner * 2.0 - 1.0), 0.0, 1.0);
        texel = vec4(1.0, 1.0, 1.0, edge * edge);
    }
    fragment = tint * texel;
}
)";

/// A flat colour over the whole screen, blended onto what is there to adjust the picture.
inline constexpr const char* pictureVertex = R"(
void main() {
    vec2 screen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(screen, 0.0, 1.0);
}
)";

inline constexpr const char* pictureFragment = R"(
out vec4 fragment;
uniform vec3 colour;
void main() { fragment = vec4(colour, 1.0); }
)";

} // namespace hari::gl
