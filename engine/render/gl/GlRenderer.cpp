/*
 * Draws one frame of a scene: it ranks the lights, fills the shadow maps, then paints opaque
 * meshes, sky, see-through meshes, trails and particles into the target, and last adjusts
 * brightness and contrast. draw() stores the preset, the light order, the cascades and the spot
 * shadows first, because the helpers read them as members. Both the shadow passes and the lit
 * passes end in drawItems, which culls, sorts and batches the items, and a null shading program
 * marks a shadow pass. Passes hand OpenGL state on to one another, so each puts back what the next
 * relies on, above all depth writes.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlShaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace hari::gl {

namespace {

// The number goes into the mesh program's defines, so changing the fog mode selects another
// program instead of setting a uniform. Disabled fog and a mode outside the enum both give 0.
int fogMode(const RenderSettings::Fog& fog) {
    if (!fog.enabled)
        return 0;
    switch (fog.mode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// Shadow maps keep units apart from the material maps, so they stay bound while drawItems changes
// the material maps from batch to batch.
constexpr GLuint colorUnit = 0;
constexpr GLuint shadowUnit = 1;
constexpr GLuint spotShadowUnit = 2;
constexpr GLuint normalUnit = 3;
constexpr GLuint occlusionUnit = 4;
constexpr GLuint emissionUnit = 5;
// Caps the preset both when lights are chosen and when the spot map is divided into squares;
// drawShadows and setSpotShadows must use the same cap or the matrices miss their squares.
constexpr int maxSpotShadows = 4;
// A spot light is at full strength inside the angle of this cosine and fades out to
// spotConeCos; the cone of other lights lets every direction through.
constexpr float spotConeFullCos = 0.9f;
// Both numbers lie below -1, the least a cosine can be, so any direction counts as past the
// full-strength edge.
constexpr glm::vec2 openCone{-3.0f, -2.0f};

// glUniform3fv writes to the program in use, while the location is looked up in `shader`, so
// `shader` must already be the one in use.
void setVec3(const GlShader& shader, const char* name, const math::Vec3& v) {
    glUniform3fv(shader.uniform(name), 1, glm::value_ptr(v));
}

// Approximates the screen's curve with a power of 2.2, so 0.5 becomes about 0.22. Negative
// channels are raised to 0 first, because a fractional power of a negative number is undefined.
math::Vec3 toLinear(const math::Vec3& c) { return glm::pow(glm::max(c, math::Vec3(0.0f)), math::Vec3(2.2f)); }

// Gives the width of the sample grid, which meshProgram passes into the shader's defines. Hard and
// Bilinear both take one sample; what sets them apart is the filter handed to the shadow map's
// begin().
int filterTaps(ShadowFilter filter) {
    switch (filter) {
    case ShadowFilter::Hard:
    case ShadowFilter::Bilinear: return 1;
    case ShadowFilter::Pcf3x3: return 3;
    case ShadowFilter::Pcf5x5: return 5;
    }
    return 1;
}

// The lights in the order they are worth shading per pixel: the main light, then the others
// by the light they bring to where the camera is.
// Lights whose reach lies wholly outside the camera's view light nothing on screen and are
// left out.
std::vector<LightItem> byImportance(const RenderView& view) {
    // Projection times view gives a frustum in world space, the space the lights' positions and
    // ranges are in.
    const Frustum seen(view.projection * view.view);
    std::vector<LightItem> lights;
    for (const LightItem& l : view.lights)
        if (l.kind == LightKind::Directional || !view.hasCamera || seen.sees({l.position, l.range}))
            lights.push_back(l);
    // Brightness as the eye weighs the colour, fading with distance to nothing at four times the
    // range but held at 0.05 or more, so far lights still rank by strength. A white light of
    // intensity 2 and range 10, seen from 20 away, scores 2 * 1 * (1 - 20 / 40) = 1. The floor on
    // reach prevents a division by zero.
    auto worth = [&](const LightItem& l) {
        const float d = l.kind == LightKind::Directional ? 0.0f : glm::distance(l.position, view.cameraPosition);
        const float reach = std::max(l.range, 0.001f);
        return l.intensity * glm::dot(l.color, math::Vec3(0.3f, 0.6f, 0.1f)) *
               std::max(1.0f - d / (reach * 4.0f), 0.05f);
    };
    // With a main light the sort starts one place later, so the first entry stays in front
    // whatever its worth. The sort is stable, so lights of equal worth keep their scene order and
    // do not swap places from frame to frame.
    const auto rest = lights.begin() + (view.mainLight ? 1 : 0);
    std::stable_sort(rest, lights.end(), [&](const LightItem& a, const LightItem& b) { return worth(a) > worth(b); });
    return lights;
}

// Packs an item into the per-instance layout of MeshInstance, using matrix rows that would
// otherwise hold constants for the extra values.
MeshInstance instanceOf(const DrawItem& item) {
    MeshInstance out;
    const glm::mat3 squash(glm::scale(glm::mat4(1.0f), item.shapeScale));
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling. With
    // an identity model and a shape scale of (1, 0.5, 1) it is the diagonal (1, 2, 1), tilting
    // normals towards the flattened axis.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model) * squash));
    std::copy_n(glm::value_ptr(item.model), 16, out.model);
    // Each column takes four floats: three of the normal matrix, then that axis's shape scale.
    // Column 1 fills places 4 to 6 and puts its scale in 7.
    for (int c = 0; c < 3; ++c) {
        std::copy_n(glm::value_ptr(normals[c]), 3, out.normalMatrix + 4 * c);
        out.normalMatrix[4 * c + 3] = item.shapeScale[c];
    }
    std::copy_n(glm::value_ptr(item.color), 4, out.color);
    std::copy_n(glm::value_ptr(item.emission), 3, out.emission);
    out.emission[3] = item.unlit ? 1.0f : 0.0f;
    // Places 3, 7 and 11 are the fourth row of a column-major matrix. These writes must follow the
    // copy of the whole matrix above, which would overwrite them.
    out.model[3] = item.tiling.x;
    out.model[7] = item.tiling.y;
    out.model[11] = item.alphaCutoff;
    return out;
}

} // namespace

GlRenderer::GlRenderer()
    : skyShader("sky", skyVertex, skyFragment), trailShader("trail", trailVertex, trailFragment),
      particleShader("particle", particleVertex, particleFragment),
      pictureShader("picture", pictureVertex, pictureFragment) {
    // The loop index becomes the shape, and meshOf later uses item.shape as the index, so the
    // array's size and the values of PrimitiveShape must stay in step.
    for (std::size_t i = 0; i < meshes.size(); ++i)
        meshes[i] = std::make_unique<GlMesh>(buildPrimitive(static_cast<PrimitiveShape>(i)));
    // The sky and picture triangles take no vertex attributes, but a core profile still needs a
    // vertex array bound to draw.
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &trailArray);
    glGenBuffers(1, &trailBuffer);
    // glVertexAttribPointer records the buffer bound at that moment into the bound vertex array,
    // so both must be bound before the attributes are described.
    glBindVertexArray(trailArray);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    glEnableVertexAttribArray(0);
    // A trail vertex is four floats, the position and then its alpha, hence a 16-byte step with
    // the alpha 12 bytes in. drawTrails writes the same layout.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &particleArray);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // ParticleBatch::stride counts floats, while OpenGL wants bytes. The two attributes below read
    // the first eight floats of each particle.
    const auto stride = static_cast<GLsizei>(ParticleBatch::stride * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves on once per particle rather than once per vertex, so all four corners
    // of a quad read the same record.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

// Frees only the raw handles made in the constructor. The other members are destroyed after this
// body, so the context must stay current until the whole object is gone.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &particleBuffer);
    glDeleteVertexArrays(1, &particleArray);
    glDeleteBuffers(1, &trailBuffer);
    glDeleteVertexArrays(1, &trailArray);
    glDeleteVertexArrays(1, &emptyArray);
}

// The order of the steps matters: lights are ranked before spot shadows are chosen from that
// ranking, and shadow maps are drawn before the target is begun and the lit meshes sample them.
void GlRenderer::draw(const RenderView& view, int width, int height, const QualityPreset& quality) {
    preset = quality;
    textures.configure(quality);
    cascades.clear();
    spotShadows.clear();
    shadingOrder = byImportance(view);
    // If the plain depth program did not compile, no cascades or spot shadows are set up, and the
    // mesh programs are then built for zero of them.
    const bool depth = depthProgram({}).valid();
    if (view.hasCamera && view.mainLight && quality.shadows() && depth)
        cascades = fitShadowCascades(view, view.lights.front().direction, quality.shadowCascades,
                                     quality.shadowDistance, quality.shadowMapSize);
    if (view.hasCamera && quality.shadows() && depth)
        spotShadows = chooseSpotShadows(shadingOrder, std::min(quality.pixelLights, maxLights),
                                        std::min(quality.spotShadows, maxSpotShadows), quality.spotShadowMapSize());
    if (!cascades.empty() || !spotShadows.empty())
        drawShadows(view, quality);
    target.begin(width, height, quality.renderScale, quality.antiAliasing);
    // glClear obeys the scissor test and the depth mask; with either left in the wrong state, part
    // of the picture or the old depth would survive the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The horizon colour is what remains on screen where nothing is drawn, as when the sky shader
    // is not valid.
    glClearColor(view.skyHorizon.x, view.skyHorizon.y, view.skyHorizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 viewProjection = view.projection * view.view;
    // The sky comes after the opaque meshes and fills only what they left uncovered, so
    // software rasterisers shade each pixel about once.
    if (view.hasCamera)
        drawMeshes(view, viewProjection, false);
    drawSky(view, viewProjection);
    if (view.hasCamera) {
        drawMeshes(view, viewProjection, true);
        drawTrails(view, viewProjection);
        drawParticles(view);
    }
    target.finish();
    adjustPicture(quality.brightness, quality.contrast);
}

void GlRenderer::adjustPicture(float brightness, float contrast) {
    // out = brightness * ((c - 0.5) * contrast + 0.5), done by blending flat colours onto
    // the finished picture: a scale, then an offset. Blending needs no copy of the picture,
    // which keeps this cheap on the phones' tiled GPUs.
    const float scale = brightness * contrast;
    // With brightness 1.2 and contrast 1.5 the scale is 1.8 and the offset 0.6 * -0.5 = -0.3. Mid
    // grey 0.5 then goes to 0.9 and on to 0.6, which is brightness times 0.5, as contrast leaves
    // mid grey alone.
    const float offset = brightness * 0.5f * (1.0f - contrast);
    // Neutral settings give exactly 1 and 0, so the usual case costs no full-screen pass.
    if ((scale == 1.0f && offset == 0.0f) || !pictureShader.valid())
        return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    pictureShader.use();
    glBindVertexArray(emptyArray);
    const auto pass = [&](float value) {
        setVec3(pictureShader, "colour", math::Vec3(value));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };
    // Source times destination, with the old picture dropped, darkens it by the scale.
    if (scale < 1.0f) {
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        pass(scale);
    } else if (scale > 1.0f) {
        // A colour written to a fixed-point picture cannot exceed 1, so brightening keeps the old
        // picture and adds a share of it: a scale of 1.8 writes 0.8, giving c + 0.8 * c.
        glBlendFunc(GL_DST_COLOR, GL_ONE);
        pass(scale - 1.0f);
    }
    if (offset != 0.0f) {
        glBlendFunc(GL_ONE, GL_ONE);
        // Negative colours would be clamped to 0, so a negative offset is passed as its size and
        // subtracted from the picture instead.
        glBlendEquation(offset > 0.0f ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT);
        pass(std::abs(offset));
        // No other pass sets the blend equation, so leaving the subtraction on would spoil later
        // blending.
        glBlendEquation(GL_FUNC_ADD);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawShadows(const RenderView& view, const QualityPreset& quality) {
    std::vector<glm::mat4> slices;
    if (!cascades.empty()) {
        for (const ShadowCascade& cascade : cascades)
            slices.push_back(cascade.viewProjection);
        // The cascades lie side by side in one map, with one square for each matrix. setShadows
        // derives its texture coordinates from the same count.
        shadowMap.begin(quality.shadowMapSize, static_cast<int>(slices.size()), quality.shadowFilter);
        drawDepth(view, shadowMap, slices);
    }
    if (!spotShadows.empty()) {
        slices.clear();
        for (const SpotShadow& spot : spotShadows)
            slices.push_back(spot.viewProjection);
        // The map keeps room for as many spot lights as the preset allows, so one that comes
        // into or out of view does not reshape it.
        spotMap.begin(quality.spotShadowMapSize(), std::min(quality.spotShadows, maxSpotShadows), quality.shadowFilter);
        drawDepth(view, spotMap, slices);
    }
}

void GlRenderer::drawDepth(const RenderView& view, GlShadowMap& map, const std::vector<glm::mat4>& slices) {
    glEnable(GL_DEPTH_TEST);
    // Depth writes are not switched on here, so this pass counts on the earlier ones having left
    // them on.
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // With culling off both sides of a surface write depth, so open or thin meshes cast shadows
    // whichever way they face the light.
    glDisable(GL_CULL_FACE);
    // Sloped surfaces need more depth offset than flat ones to keep clear of their own shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // Gathers the variants in use with the same tests drawItems applies, so each slice switches to
    // a program only if some item needs it.
    std::set<Variant> variants;
    for (const DrawItem& item : view.items)
        if (!item.seeThrough() && item.castsShadows)
            variants.insert(variantOf(item, false));
    for (std::size_t c = 0; c < slices.size(); ++c) {
        map.selectSlice(static_cast<int>(c));
        for (const Variant variant : variants) {
            const GlShader& program = depthProgram(variant);
            if (!program.valid())
                continue;
            program.use();
            glUniformMatrix4fv(program.uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(slices[c]));
            if (variant.masked)
                glUniform1i(program.uniform("colorMap"), static_cast<GLint>(colorUnit));
            // The null program tells drawItems that this is a depth pass: items that cast no
            // shadow are dropped and only masked items need a texture. Culling uses the slice's
            // own frustum, since a caster may be outside the camera's view.
            drawItems(view, false, nullptr, Frustum(slices[c]), variant, program);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawSky(const RenderView& view, const glm::mat4& viewProjection) {
    if (!skyShader.valid())
        return;
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, the farthest value. A sky drawn at that depth passes
    // against it only when equality is allowed.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyShader.use();
    glUniformMatrix4fv(skyShader.uniform("inverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform1i(skyShader.uniform("hasCamera"), view.hasCamera ? 1 : 0);
    setVec3(skyShader, "top", view.skyTop);
    setVec3(skyShader, "horizon", view.skyHorizon);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // glClear and drawDepth both need depth writes on, so they are restored here.
    glDepthMask(GL_TRUE);
}

// Fills the light uniforms of the program in `shading`, which must be in use. Slot i holds
// shadingOrder[i], the numbering that meshProgram's light masks and the spot shadows' light index
// also follow.
void GlRenderer::setLights(const RenderView& view) {
    const std::vector<LightItem>& lights = shadingOrder;
    const int count = std::min(static_cast<int>(lights.size()), maxLights);
    glUniform1i(shading->uniform("lightCount"), count);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = lights[static_cast<std::size_t>(i)];
        const std::string at = "[" + std::to_string(i) + "]";
        const math::Vec3 direction = glm::normalize(light.direction);
        const bool directional = light.kind == LightKind::Directional;
        // The fourth component tells the two kinds apart: 0 for a direction pointing towards the
        // light, 1 for a point in the world.
        const glm::vec4 position = directional ? glm::vec4(-direction, 0.0f) : glm::vec4(light.position, 1.0f);
        const glm::vec2 cone = light.kind == LightKind::Spot ? glm::vec2(spotConeCos, spotConeFullCos) : openCone;
        glUniform4fv(shading->uniform(("lightPosition" + at).c_str()), 1, glm::value_ptr(position));
        setVec3(*shading, ("lightDirection" + at).c_str(), direction);
        setVec3(*shading, ("lightColor" + at).c_str(), toLinear(light.color) * light.intensity);
        // A directional light gets 0, so distance times this value is 0 however far the surface is
        // and the light does not fade. The floor keeps a range of zero from dividing by zero.
        glUniform1f(shading->uniform(("lightInverseRange" + at).c_str()),
                    directional ? 0.0f : 1.0f / std::max(light.range, 0.0001f));
        glUniform2fv(shading->uniform(("lightCone" + at).c_str()), 1, glm::value_ptr(cone));
    }
    setVec3(*shading, "ambientSky", toLinear(view.ambient));
    setVec3(*shading, "ambientGround", toLinear(view.ambientGround));
}

void GlRenderer::setShadows(const RenderView& view) {
    const int count = static_cast<int>(cascades.size());
    glUniform1i(shading->uniform("colorMap"), static_cast<GLint>(colorUnit));
    // The sampler gets its unit and its map even when there are no cascades, because OpenGL
    // refuses to draw when samplers of different types share a unit, and unset samplers all point
    // at unit 0.
    glUniform1i(shading->uniform("shadowMap"), static_cast<GLint>(shadowUnit));
    shadowMap.bind(shadowUnit);
    if (count == 0)
        return;
    // Clip space to the cascade's square of the map, in texture coordinates and depth 0 … 1.
    for (int c = 0; c < count; ++c) {
        glm::mat4 toMap =
            glm::translate(glm::mat4(1.0f), {(static_cast<float>(c) + 0.5f) / static_cast<float>(count), 0.5f, 0.5f});
        // The scale acts on a point before the shift does. For the middle of three cascades the
        // centre is 1.5 / 3 = 0.5 and the half width 0.5 / 3, so clip x from -1 to 1 lands on
        // 0.333 to 0.667.
        toMap = glm::scale(toMap, {0.5f / static_cast<float>(count), 0.5f, 0.5f});
        const ShadowCascade& cascade = cascades[static_cast<std::size_t>(c)];
        const std::string at = "[" + std::to_string(c) + "]";
        glUniformMatrix4fv(shading->uniform(("shadowMatrix" + at).c_str()), 1, GL_FALSE,
                           glm::value_ptr(toMap * cascade.viewProjection));
        glUniform1f(shading->uniform(("cascadeEnd" + at).c_str()), cascade.splitFar);
        glUniform1f(shading->uniform(("cascadeTexel" + at).c_str()), cascade.texelSize);
    }
    const float size = static_cast<float>(preset.shadowMapSize);
    // The map is as many squares wide as there are cascades but only one high, so a texel is
    // narrower across than down: with four squares of 2048 it is 1/8192 by 1/2048.
    glUniform2f(shading->uniform("shadowTexel"), 1.0f / (size * static_cast<float>(count)), 1.0f / size);
    glUniform1f(shading->uniform("shadowStrength"), std::clamp(view.lights.front().shadowStrength, 0.0f, 1.0f));
    // The third column of the inverse view is the camera's z axis in the world, which points
    // forwards because the view is left-handed.
    setVec3(*shading, "viewForward", math::Vec3(glm::inverse(view.view)[2]));
}

void GlRenderer::setSpotShadows() {
    // Squares are counted by what the preset allows, not by the lights in use, to match the shape
    // drawShadows gives the map. The lower limit of 1 keeps the divisions below valid.
    const int slots = std::max(std::min(preset.spotShadows, maxSpotShadows), 1);
    for (std::size_t k = 0; k < spotShadows.size(); ++k) {
        const SpotShadow& spot = spotShadows[k];
        // The same mapping as for cascades, one square per light. With four slots, light 1 is
        // centred on 0.375 with a half width of 0.125, so it covers 0.25 to 0.5 of the width, the
        // very bounds sent further down.
        glm::mat4 toMap =
            glm::translate(glm::mat4(1.0f), {(static_cast<float>(k) + 0.5f) / static_cast<float>(slots), 0.5f, 0.5f});
        toMap = glm::scale(toMap, {0.5f / static_cast<float>(slots), 0.5f, 0.5f});
        const std::string at = "[" + std::to_string(k) + "]";
        glUniformMatrix4fv(shading->uniform(("spotShadowMatrix" + at).c_str()), 1, GL_FALSE,
                           glm::value_ptr(toMap * spot.viewProjection));
        glUniform1f(shading->uniform(("spotShadowSlope" + at).c_str()), spot.texelSlope);
        // spot.light is an index into shadingOrder, so that list must not be reordered between
        // choosing the spot shadows and drawing.
        glUniform1f(shading->uniform(("spotShadowStrength" + at).c_str()),
                    std::clamp(shadingOrder[static_cast<std::size_t>(spot.light)].shadowStrength, 0.0f, 1.0f));
        glUniform2f(shading->uniform(("spotShadowBounds" + at).c_str()),
                    static_cast<float>(k) / static_cast<float>(slots),
                    static_cast<float>(k + 1) / static_cast<float>(slots));
        glUniform1i(shading->uniform(("spotShadowLight" + at).c_str()), spot.light);
    }
    glUniform1i(shading->uniform("spotShadowMap"), static_cast<GLint>(spotShadowUnit));
    spotMap.bind(spotShadowUnit);
    const float size = static_cast<float>(preset.spotShadowMapSize());
    glUniform2f(shading->uniform("spotShadowTexel"), 1.0f / (size * static_cast<float>(slots)), 1.0f / size);
}

// Sends the values of all the fog modes; which formula applies is already fixed in the program
// through fogMode. The colour is made linear because it is mixed with lit colours before they are
// converted for the screen.
void GlRenderer::setFog(const RenderView& view) {
    setVec3(*shading, "fogColor", toLinear(math::Vec3(view.fog.color)));
    glUniform1f(shading->uniform("fogDensity"), view.fog.density);
    glUniform1f(shading->uniform("fogStart"), view.fog.start);
    glUniform1f(shading->uniform("fogEnd"), view.fog.end);
}

// Used both to collect the variants and to pick each one's items, so the same item must give the
// same answer throughout a frame; it therefore depends only on the item, the pass and the stored
// preset.
GlRenderer::Variant GlRenderer::variantOf(const DrawItem& item, bool shaded) const {
    Variant v;
    v.skinned = item.joints != nullptr;
    v.masked = item.alphaCutoff > 0.0f;
    // An emission map counts even when the preset turns surface maps off, while normal and
    // occlusion maps then do not. Depth passes read none of them.
    v.surfaceMaps = shaded && (item.emissionMap || (preset.surfaceMaps && (item.normalMap || item.occlusionMap)));
    return v;
}

void GlRenderer::drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough) {
    // Each variant draws with a program of its own, the plain one first.
    std::set<Variant> variants{Variant{}};
    for (const DrawItem& item : view.items)
        if (item.seeThrough() == seeThrough)
            variants.insert(variantOf(item, true));
    // The set sorts by skinned, then surfaceMaps, then masked, so unskinned variants are drawn
    // before skinned ones.
    for (const Variant variant : variants)
        drawMeshes(view, viewProjection, seeThrough, variant);
}

void GlRenderer::drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough, Variant variant) {
    // The helpers below write their uniforms through this member, so it must be set, and the
    // program put in use, before they are called.
    shading = &meshProgram(view, variant);
    if (!shading->valid())
        return;
    // The meshes wind (b - a) × (c - a) outwards; seen through a left-handed view that is
    // clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    // Set on each call because drawSky, which runs between the opaque and the see-through meshes,
    // leaves the test at GL_LEQUAL.
    glDepthFunc(GL_LESS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones, but write no depth, so one does not
    // blot out another that is drawn after it.
    if (seeThrough) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    shading->use();
    glUniformMatrix4fv(shading->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    setVec3(*shading, "eye", view.cameraPosition);
    setFog(view);
    setLights(view);
    setShadows(view);
    if (!spotShadows.empty())
        setSpotShadows();
    if (variant.surfaceMaps) {
        glUniform1i(shading->uniform("normalMap"), static_cast<GLint>(normalUnit));
        glUniform1i(shading->uniform("occlusionMap"), static_cast<GLint>(occlusionUnit));
        glUniform1i(shading->uniform("emissionMap"), static_cast<GLint>(emissionUnit));
    }
    drawItems(view, seeThrough, shading, Frustum(viewProjection), variant, *shading);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

const GlShader& GlRenderer::meshProgram(const RenderView& view, Variant variant) {
    const int lights = std::min(static_cast<int>(shadingOrder.size()), maxLights);
    // Only this many leading lights are shaded per pixel; the count can exceed neither the lights
    // present nor the shader's limit, and a negative preset counts as 0.
    const int pixelLights = std::clamp(preset.pixelLights, 0, lights);
    int directional = 0, spot = 0;
    // Builds one bit per light slot for each kind. For the order directional, spot, point, spot,
    // `directional` is 1 and `spot` is 2 + 8 = 10; a point light sets neither.
    for (int i = 0; i < pixelLights; ++i) {
        const LightKind kind = shadingOrder[static_cast<std::size_t>(i)].kind;
        directional |= kind == LightKind::Directional ? 1 << i : 0;
        spot |= kind == LightKind::Spot ? 1 << i : 0;
    }
    const std::string defines = meshDefines(
        pixelLights, directional, spot, static_cast<int>(cascades.size()), filterTaps(preset.shadowFilter),
        fogMode(view.fog), static_cast<int>(spotShadows.size()), variant.skinned, variant.surfaceMaps, variant.masked);
    // The defines are the key, so frames with the same setup reuse a program. One that failed to
    // compile also stays in the map, which keeps it from being compiled again each frame.
    std::unique_ptr<GlShader>& program = meshPrograms[defines];
    if (!program)
        program = std::make_unique<GlShader>("mesh", defines + meshVertex, defines + meshFragment);
    return *program;
}

const GlShader& GlRenderer::depthProgram(Variant variant) {
    // Depth shaders ignore surface maps, so clearing the flag lets variants that differ only there
    // share one entry.
    variant.surfaceMaps = false;
    std::unique_ptr<GlShader>& program = depthPrograms[variant];
    if (!program) {
        const std::string defines = std::string(variant.skinned ? "#define SKINNED 1\n" : "#define SKINNED 0\n") +
                                    (variant.masked ? "#define ALPHA_MASK 1\n" : "#define ALPHA_MASK 0\n");
        program = std::make_unique<GlShader>("depth", defines + depthVertex, defines + depthFragment);
    }
    return *program;
}

const GlMesh& GlRenderer::meshOf(const DrawItem& item) {
    if (!item.primitive)
        return *meshes[static_cast<std::size_t>(item.shape)];
    // The id stands for the geometry: a primitive is uploaded once and its vertices are not looked
    // at again here. Batching compares the address of the returned mesh, so the same id must keep
    // giving the same object.
    std::unique_ptr<GlMesh>& mesh = modelMeshes[item.primitive->id];
    if (!mesh)
        mesh = std::make_unique<GlMesh>(*item.primitive);
    return *mesh;
}

// Items that share a primitive also share this one buffer, and each call overwrites it. The result
// must therefore be drawn before the next call for that primitive, as drawItems does.
const GlMesh& GlRenderer::morphedMeshOf(const DrawItem& item) {
    const ModelPrimitive& p = *item.primitive;
    std::unique_ptr<GlMesh>& mesh = morphMeshes[p.id];
    if (!mesh)
        mesh = std::make_unique<GlMesh>(p);
    // Starts from the unmorphed vertices each time, so weights from the last call do not pile up.
    // A weight of 0.5 on an offset of 2 moves a vertex by 1.
    std::vector<ModelVertex> vertices = p.vertices;
    // Weights without a target, and targets without a weight, are ignored.
    for (std::size_t k = 0; k < std::min(item.morphWeights.size(), p.morphPositions.size()); ++k)
        if (item.morphWeights[k] != 0.0f)
            for (std::size_t v = 0; v < vertices.size(); ++v)
                vertices[v].position += p.morphPositions[k][v] * item.morphWeights[k];
    mesh->update(vertices);
    return *mesh;
}

void GlRenderer::bindMaps(const DrawItem& item, Variant variant, const GlShader* shading) {
    // A depth pass reads a texture only to cut out masked items, so plain ones skip the binding
    // altogether.
    if (!shading && !variant.masked)
        return;
    if (item.image)
        textures.bind(*item.image, item.sampling, colorUnit);
    else
        textures.bind(item.texture, colorUnit);
    // Depth passes stop here at the latest, because their variants never have surfaceMaps set;
    // past this point `shading` is not null.
    if (!variant.surfaceMaps)
        return;
    // Every map reads the colour map's coordinates, so it is sampled the way that is. A map
    // the item lacks, or the preset leaves out, is bound as one that changes nothing.
    const ModelImage* normals = preset.surfaceMaps ? item.normalMap : nullptr;
    const ModelImage* occlusion = preset.surfaceMaps ? item.occlusionMap : nullptr;
    if (normals)
        textures.bind(*normals, item.sampling, normalUnit);
    else
        textures.bindFlatNormal(normalUnit);
    if (occlusion)
        textures.bind(*occlusion, item.sampling, occlusionUnit);
    else
        textures.bind(std::string(), occlusionUnit);
    if (item.emissionMap)
        textures.bind(*item.emissionMap, item.sampling, emissionUnit);
    else
        textures.bind(std::string(), emissionUnit);
    glUniform1f(shading->uniform("normalScale"), item.normalScale);
    glUniform1f(shading->uniform("occlusionStrength"), item.occlusionStrength);
}

void GlRenderer::drawItems(const RenderView& view, bool seeThrough, const GlShader* shading, const Frustum& frustum,
                           Variant variant, const GlShader& program) {
    const bool skinned = variant.skinned;
    // Opaque items draw by mesh and colour map, nearest batch first and each batch near to
    // far, so the depth test turns away most hidden pixels before they are shaded.
    // See-through ones keep their far-to-near order, so only neighbours with both alike
    // share a call. A morphed item has geometry of its own and draws alone, and so does a
    // skinned one, with its pose.
    struct Batch {
        const DrawItem* first = nullptr;
        bool alone = false;
        bool morphed = false;
        std::vector<MeshInstance> instances;
    };
    // Pairs each visible item with the distance from the camera to the near side of its bounding
    // sphere, which is negative when the camera is inside it.
    std::vector<std::pair<float, const DrawItem*>> shown;
    for (const DrawItem& item : view.items)
        if (item.seeThrough() == seeThrough && variantOf(item, shading != nullptr) == variant &&
            (shading || item.castsShadows) && frustum.sees(item.bounds))
            shown.emplace_back(glm::distance(item.bounds.centre, view.cameraPosition) - item.bounds.radius, &item);
    if (!seeThrough)
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Batches share a mesh and a colour map, a file's or a model's own with its sampling,
    // and the other maps. Shadow maps need only the colour map of masked items.
    using Maps = std::tuple<const ModelImage*, const ModelImage*, const ModelImage*, float, float>;
    using BatchKey = std::tuple<const GlMesh*, std::string_view, const ModelImage*, TextureSampling, bool, Maps>;
    auto keyOf = [&](const DrawItem& item, bool morphed) {
        // A morphed item's mesh is built only when it is drawn, so its key has none; such items
        // never share a batch. For the others this call uploads the mesh on first use.
        const GlMesh* mesh = morphed ? nullptr : &meshOf(item);
        // Leaving the texture out of an unmasked item's depth key lets items that differ only in
        // material share one call.
        if (!shading)
            return variant.masked ? BatchKey{mesh, item.texture, item.image, item.sampling, false, {}}
                                  : BatchKey{mesh, {}, nullptr, {}, false, {}};
        // Everything set once per batch has to be in the key, including double-sidedness, which
        // switches culling; otherwise the first item's setting would apply to the whole batch.
        return BatchKey{
            mesh,
            item.texture,
            item.image,
            item.sampling,
            item.doubleSided,
            Maps{item.normalMap, item.occlusionMap, item.emissionMap, item.normalScale, item.occlusionStrength}};
    };
    std::vector<Batch> batches;
    std::map<BatchKey, std::size_t> opaqueBatches;
    for (const auto& [distance, item] : shown) {
        const bool morphed =
            std::any_of(item->morphWeights.begin(), item->morphWeights.end(), [](float w) { return w != 0.0f; });
        const bool alone = morphed || skinned;
        const BatchKey key = keyOf(*item, morphed);
        // One past the last batch means a new one is needed, and it stays so for items that draw
        // alone.
        std::size_t at = batches.size();
        // try_emplace records the new index only if the key is unknown, and otherwise returns the
        // earlier one. Keys A, B, A give batches 0, 1, 0 here, but three batches when see-through,
        // where only the last batch may be joined.
        if (!alone && !seeThrough)
            at = opaqueBatches.try_emplace(key, batches.size()).first->second;
        else if (!alone && !batches.empty() && !batches.back().alone && keyOf(*batches.back().first, false) == key)
            at = batches.size() - 1;
        if (at == batches.size())
            batches.push_back({item, alone, morphed, {}});
        batches[at].instances.push_back(instanceOf(*item));
    }
    for (const Batch& batch : batches) {
        // The morph upload comes right before its own draw, since a later batch may reuse the same
        // buffer.
        const GlMesh& mesh = batch.morphed ? morphedMeshOf(*batch.first) : meshOf(*batch.first);
        bindMaps(*batch.first, variant, shading);
        if (shading) {
            glUniform1i(shading->uniform("planarUv"), mesh.planar() ? 1 : 0);
            // A double-sided material shows its back faces too (shadow maps draw both anyway).
            if (batch.first->doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // The pose is a single uniform array for the whole call, which is why a skinned item draws
        // alone. Joints beyond maxSkinJoints are not sent.
        if (const auto& pose = batch.first->joints; skinned && pose)
            glUniformMatrix4fv(program.uniform("joints"), static_cast<GLsizei>(std::min(pose->size(), maxSkinJoints)),
                               GL_FALSE, glm::value_ptr(pose->front()));
        mesh.draw(batch.instances);
    }
}

// Sets no blend factors of its own and relies on the alpha blending chosen by the see-through mesh
// pass before it.
void GlRenderer::drawTrails(const RenderView& view, const glm::mat4& viewProjection) {
    if (view.trails.empty() || !trailShader.valid())
        return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    trailShader.use();
    glUniformMatrix4fv(trailShader.uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(trailArray);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    std::vector<float> data;
    for (const TrailStrip& strip : view.trails) {
        data.clear();
        for (std::size_t i = 0; i < strip.vertices.size(); ++i) {
            const math::Vec3& v = strip.vertices[i];
            // Vertices come in pairs across the strip with one alpha per pair, so vertices 4 and 5
            // both take alpha[2].
            data.insert(data.end(), {v.x, v.y, v.z, strip.alpha[i / 2]});
        }
        // Giving the buffer new storage for each strip lets draws already queued keep reading the
        // old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.vertices.size()));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawParticles(const RenderView& view) {
    if (view.particles.empty() || !particleShader.valid())
        return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    particleShader.use();
    glUniformMatrix4fv(particleShader.uniform("view"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(particleShader.uniform("projection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform1i(particleShader.uniform("map"), 0);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (const ParticleBatch& batch : view.particles) {
        // Additive batches add their light to the picture without dimming what is behind; the
        // others cover it in proportion to their alpha.
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(particleShader.uniform("textured"), batch.texture.empty() ? 0 : 1);
        if (!batch.texture.empty())
            textures.bind(batch.texture, 0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(float)),
                     batch.instances.data(), GL_STREAM_DRAW);
        // Four vertices make one quad as a strip, repeated once per particle record in the buffer.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count()));
    }
    // An additive batch may have come last, so the usual alpha blending is put back for whatever
    // blends next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace hari::gl
