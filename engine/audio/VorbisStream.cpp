#include "engine/audio/VorbisStream.h"

// OggFile.cpp holds the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace hari {

std::unique_ptr<VorbisStream> VorbisStream::open(const std::filesystem::path& file, int channels) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (!vorbis)
        return nullptr;
    return std::unique_ptr<VorbisStream>(new VorbisStream(vorbis, channels));
}

VorbisStream::~VorbisStream() { stb_vorbis_close(file); }

std::size_t VorbisStream::read(float* out, std::size_t frames, bool loop) {
    std::size_t done = 0;
    // A file that yields nothing right after a rewind would loop forever; one empty pass ends it.
    bool rewound = false;
    while (done < frames && !ended) {
        const int got = stb_vorbis_get_samples_float_interleaved(file, channels, out + done * channels,
                                                                 static_cast<int>((frames - done) * channels));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            rewound = false;
            continue;
        }
        if (!loop || rewound || !stb_vorbis_seek_start(file)) {
            ended = true;
            break;
        }
        rewound = true;
    }
    return done;
}

} // namespace hari
