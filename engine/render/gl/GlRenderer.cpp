#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlShaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

namespace hari::gl {

namespace {

int fogMode(const RenderSettings::Fog& fog) {
    if (!fog.enabled)
        return 0;
    switch (fog.mode) {
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    return 0;
}

void setVec3(const GlShader& shader, const char* name, const math::Vec3& v) {
    glUniform3fv(shader.uniform(name), 1, glm::value_ptr(v));
}

MeshInstance instanceOf(const DrawItem& item) {
    MeshInstance out;
    const glm::mat3 squash(glm::scale(glm::mat4(1.0f), item.shapeScale));
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model) * squash));
    std::copy_n(glm::value_ptr(item.model), 16, out.model);
    std::copy_n(glm::value_ptr(normals), 9, out.normalMatrix);
    std::copy_n(glm::value_ptr(item.color), 4, out.color);
    std::copy_n(glm::value_ptr(item.emission), 3, out.emission);
    std::copy_n(glm::value_ptr(item.shapeScale), 3, out.shapeScale);
    return out;
}

} // namespace

GlRenderer::GlRenderer()
    : meshShader("mesh", meshVertex, meshFragment), skyShader("sky", skyVertex, skyFragment),
      trailShader("trail", trailVertex, trailFragment) {
    for (std::size_t i = 0; i < meshes.size(); ++i)
        meshes[i] = std::make_unique<GlMesh>(buildPrimitive(static_cast<PrimitiveShape>(i)));
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &trailArray);
    glGenBuffers(1, &trailBuffer);
    glBindVertexArray(trailArray);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &trailBuffer);
    glDeleteVertexArrays(1, &trailArray);
    glDeleteVertexArrays(1, &emptyArray);
}

void GlRenderer::draw(const RenderView& view, int width, int height, const QualityPreset& quality) {
    target.begin(width, height, quality.renderScale, quality.antiAliasing);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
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
    }
    target.finish();
}

void GlRenderer::drawSky(const RenderView& view, const glm::mat4& viewProjection) {
    if (!skyShader.valid())
        return;
    glEnable(GL_DEPTH_TEST);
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
    glDepthMask(GL_TRUE);
}

void GlRenderer::setLights(const RenderView& view) {
    const int count = std::min(static_cast<int>(view.lights.size()), maxLights);
    glUniform1i(meshShader.uniform("lightCount"), count);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = view.lights[static_cast<std::size_t>(i)];
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform1i(meshShader.uniform(("lightKind" + at).c_str()), static_cast<int>(light.kind));
        setVec3(meshShader, ("lightPosition" + at).c_str(), light.position);
        setVec3(meshShader, ("lightDirection" + at).c_str(), glm::normalize(light.direction));
        setVec3(meshShader, ("lightColor" + at).c_str(), light.color);
        glUniform1f(meshShader.uniform(("lightRange" + at).c_str()), light.range);
    }
}

void GlRenderer::drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough) {
    if (!meshShader.valid())
        return;
    // The meshes wind (b - a) × (c - a) outwards; seen through a left-handed view that is
    // clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (seeThrough) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    meshShader.use();
    glUniformMatrix4fv(meshShader.uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    setVec3(meshShader, "ambient", view.ambient);
    setVec3(meshShader, "eye", view.cameraPosition);
    glUniform1i(meshShader.uniform("fogMode"), fogMode(view.fog));
    setVec3(meshShader, "fogColor", math::Vec3(view.fog.color));
    glUniform1f(meshShader.uniform("fogDensity"), view.fog.density);
    glUniform1f(meshShader.uniform("fogStart"), view.fog.start);
    glUniform1f(meshShader.uniform("fogEnd"), view.fog.end);
    setLights(view);
    // Opaque items draw by shape in any order; see-through ones keep their far-to-near order,
    // so only neighbours of one shape share a call.
    std::array<std::vector<MeshInstance>, 5> batches;
    PrimitiveShape last = PrimitiveShape::Box;
    auto flush = [&](PrimitiveShape shape) {
        auto& batch = batches[static_cast<std::size_t>(shape)];
        meshes[static_cast<std::size_t>(shape)]->draw(batch);
        batch.clear();
    };
    for (const DrawItem& item : view.items) {
        if ((item.color.w < 1.0f) != seeThrough)
            continue;
        if (seeThrough && item.shape != last)
            flush(last);
        last = item.shape;
        batches[static_cast<std::size_t>(item.shape)].push_back(instanceOf(item));
    }
    for (std::size_t shape = 0; shape < batches.size(); ++shape)
        flush(static_cast<PrimitiveShape>(shape));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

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
            data.insert(data.end(), {v.x, v.y, v.z, strip.alpha[i / 2]});
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.vertices.size()));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace hari::gl
