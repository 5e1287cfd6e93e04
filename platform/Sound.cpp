#include "platform/Sound.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef BORVIDY_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <memory>
#endif

bool PlaySoundFile(const QString& path) {
    const std::optional<TWaveSound> sound = ReadWaveFile(path);
    return sound && PlayWave(*sound);
}

#ifdef BORVIDY_HAVE_ALSA

namespace {

// The sound library reports a missing device on standard error; a program without sound
// is normal here, so those reports are swallowed.
void Silent(const char*, int, const char*, int, const char*, ...) {}

struct TPcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};

} // namespace

bool SoundSupported() {
    return true;
}

bool PlayWave(const TWaveSound& sound, const char* device) {
    using Clock = std::chrono::steady_clock;
    if (sound.Channels < 1 || sound.Channels > 2 || sound.SampleRate <= 0 ||
        sound.FrameCount() == 0) {
        return false;
    }
    static const bool quiet = (snd_lib_error_set_handler(&Silent), true);
    (void)quiet;

    // Opened without blocking: a device held by another program must not hold us up.
    snd_pcm_t* raw = nullptr;
    if (snd_pcm_open(&raw, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return false;
    }
    std::unique_ptr<snd_pcm_t, TPcmCloser> pcm(raw);
    if (snd_pcm_set_params(raw, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           unsigned(sound.Channels), unsigned(sound.SampleRate), 1, 100000) < 0) {
        return false;
    }

    const snd_pcm_uframes_t total = snd_pcm_uframes_t(
        std::min<qint64>(sound.FrameCount(), qint64(sound.SampleRate) * MaxSoundSeconds));
    const auto length = std::chrono::milliseconds(qint64(total) * 1000 / sound.SampleRate);
    // However the device behaves, we give up a little after the sound should have ended.
    const Clock::time_point deadline = Clock::now() + length + std::chrono::milliseconds(1500);

    snd_pcm_uframes_t done = 0;
    while (done < total) {
        if (Clock::now() > deadline) {
            snd_pcm_drop(raw);
            return false;
        }
        const int16_t* from = sound.Samples.data() + done * snd_pcm_uframes_t(sound.Channels);
        const snd_pcm_sframes_t written = snd_pcm_writei(raw, from, total - done);
        if (written >= 0) {
            done += snd_pcm_uframes_t(written);
        } else if (written == -EAGAIN) {
            snd_pcm_wait(raw, 50);
        } else if (snd_pcm_recover(raw, int(written), 1) < 0) {
            return false;
        }
    }
    // A sound shorter than the device's buffer has not started by itself yet.
    if (snd_pcm_state(raw) == SND_PCM_STATE_PREPARED) {
        snd_pcm_start(raw);
    }
    // Wait for the device to play out what it holds.
    while (Clock::now() < deadline) {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_state(raw) != SND_PCM_STATE_RUNNING || snd_pcm_delay(raw, &delay) < 0 ||
            delay <= 0) {
            break;
        }
        const qint64 ms = std::clamp<qint64>(qint64(delay) * 1000 / sound.SampleRate, 1, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    snd_pcm_drop(raw);
    return true;
}

#else

bool SoundSupported() {
    return false;
}

bool PlayWave(const TWaveSound&, const char*) {
    return false;
}

#endif
