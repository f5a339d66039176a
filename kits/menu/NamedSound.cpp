/*
 * Reads, writes and copies one sound entry for scene files. Reading fills a local entry and hands
 * it over only when the record finishes without an error, so a failed read leaves the caller's
 * entry as it was. The run-time audio source is neither read nor written.
 */
#include "kits/menu/NamedSound.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<kits::NamedSound>::read(const nlohmann::json& v, kits::NamedSound& out, LoadContext& context) {
    kits::NamedSound result;
    RecordReader record(v, context);
    record.required("name", result.name)
        .optional("clip", result.clip)
        .optional("volume", result.volume)
        .optional("volumeVariance", result.volumeVariance)
        .optional("pitch", result.pitch)
        .optional("pitchVariance", result.pitchVariance)
        .optional("loop", result.loop);
    if (result.volumeVariance < 0.0f)
        record.fail("volumeVariance", "must be 0 or more");
    if (result.pitchVariance < 0.0f)
        record.fail("pitchVariance", "must be 0 or more");
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<kits::NamedSound>::write(const kits::NamedSound& v) {
    return {{"name", v.name},
            {"clip", FieldCodec<AssetName<AssetKind::Sound>>::write(v.clip)},
            {"volume", v.volume},
            {"volumeVariance", v.volumeVariance},
            {"pitch", v.pitch},
            {"pitchVariance", v.pitchVariance},
            {"loop", v.loop}};
}

void FieldCodec<kits::NamedSound>::copy(const kits::NamedSound& from, kits::NamedSound& to, const CloneMap&) {
    to = from;
    // A copy must not play through the original's audio source, so it starts with an empty
    // reference, as a freshly read entry does.
    to.source = {};
}

} // namespace hari
