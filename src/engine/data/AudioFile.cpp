/*
 * Decodes a sound held in memory by giving libsndfile a set of callbacks over the bytes instead of
 * a file. decodeAudio() checks the header's figures before it allocates, reads the frames as
 * floats and then cleans up the samples. The bytes are not copied, so they must stay valid during
 * the call.
 */
#include "engine/data/AudioFile.h"

#include "engine/data/DataError.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// libsndfile reads from memory through these callbacks.
struct Memory {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) { return sf_count_t(static_cast<Memory*>(user)->bytes.size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : sf_count_t(m->bytes.size());
    sf_count_t to = base + offset;
    // Seeking exactly to the end is allowed; outside the data the position stays as it was.
    if (to < 0 || to > sf_count_t(m->bytes.size())) return -1;
    m->at = to;
    return m->at;
}

sf_count_t memRead(void* dst, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t left = sf_count_t(m->bytes.size()) - m->at;
    // With 10 bytes left, a request for 16 gives 10, and at the end 0, which tells libsndfile that
    // the data is over.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
    if (n > 0) std::memcpy(dst, m->bytes.data() + m->at, size_t(n));
    m->at += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<Memory*>(user)->at; }

}  // namespace

std::shared_ptr<const AudioClip> decodeAudio(std::string_view bytes, std::string_view fileName, std::string name) {
    const std::string file(fileName);
    Memory mem{bytes};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!sf) throw DataError(file + ": not a sound file that can be read (" + std::string(sf_strerror(nullptr)) + ")");
    // Closes the file on every way out, including the throws below.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{sf};
    if (info.channels <= 0 || info.channels > 8)
        throw DataError(file + ": " + std::to_string(info.channels) + " channels; expected 1 to 8");
    if (info.samplerate <= 0 || info.samplerate > 384000)
        throw DataError(file + ": sample rate " + std::to_string(info.samplerate) + " is not usable");
    // This bounds the allocation below: 57,600,000 frames at most, times up to 8 channels.
    if (info.frames < 0 || info.frames > kMaxAudioFrames)
        throw DataError(file + ": too long (" + std::to_string(info.frames) + " frames)");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    clip->samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = clip->samples.empty() ? 0 : sf_readf_float(sf, clip->samples.data(), info.frames);
    if (got < 0) got = 0;
    // The header may promise more than the data holds: 1000 stereo frames announced but 600 read
    // leaves 1200 samples.
    clip->samples.resize(size_t(got) * size_t(info.channels));
    // std::clamp would let NaN through, so values that are not finite become silence first.
    for (float& s : clip->samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return clip;
}

}  // namespace engine
