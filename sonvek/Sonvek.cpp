// Sonvek, the audio library of the disc root: plays one audio file in the background through
// GStreamer's playbin, so every format the desktop plays (WAV, MP3, OGG, FLAC, WMA, ...) works.
//
//   Init(window)            the player's window handle; not needed here
//   PlayFile(path, seconds) starts playing and returns at once; seconds > 0 stops after that time
//   CloseFile()             stops at once and frees everything
//
// Nothing here ever reports or waits for an error: a missing or unplayable file, or no audio device,
// simply plays nothing. SONVEK_AUDIO_SINK may name a GStreamer pipeline description used as the audio
// sink (tests record what reaches it).
#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <sys/stat.h>

#define SONVEK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One playback: a worker thread owns the pipeline from creation to the end.
class Playback {
public:
    Playback(std::string path, std::int32_t seconds) : path_(std::move(path)), seconds_(seconds) {
        worker_ = std::thread([this] { run(); });
    }
    ~Playback() {
        stop_ = true;
        {
            std::lock_guard<std::mutex> lock(busMutex_);
            if (bus_)   // wake the worker at once
                gst_bus_post(bus_, gst_message_new_application(nullptr, gst_structure_new_empty("sonvek-stop")));
        }
        worker_.join();
    }

private:
    void run() {
        // The first call reads the plugin registry, which can take a moment: never on the caller's thread.
        if (!gst_init_check(nullptr, nullptr, nullptr) || stop_)
            return;
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        if (!playbin)
            return;
        gchar* uri = gst_filename_to_uri(path_.c_str(), nullptr);
        if (!uri) {
            gst_object_unref(playbin);
            return;
        }
        g_object_set(playbin, "uri", uri, nullptr);
        g_free(uri);
        // Audio only: a video file given as audio never opens a window.
        g_object_set(playbin, "flags", 0x2 /* GST_PLAY_FLAG_AUDIO */, nullptr);
        if (const char* sink = g_getenv("SONVEK_AUDIO_SINK")) {
            if (GstElement* bin = gst_parse_bin_from_description(sink, TRUE, nullptr))
                g_object_set(playbin, "audio-sink", bin, nullptr);
        }
        GstBus* bus = gst_element_get_bus(playbin);
        {
            std::lock_guard<std::mutex> lock(busMutex_);
            bus_ = bus;
        }
        // Paused first: the stop position is set once the pipeline has prerolled.
        if (!stop_ && gst_element_set_state(playbin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE)
            watch(playbin, bus);
        gst_element_set_state(playbin, GST_STATE_NULL);
        {
            std::lock_guard<std::mutex> lock(busMutex_);
            bus_ = nullptr;
        }
        gst_object_unref(bus);
        gst_object_unref(playbin);
    }

    void watch(GstElement* playbin, GstBus* bus) {
        bool playing = false;
        const auto types = GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_EOS | GST_MESSAGE_SEGMENT_DONE |
                                          GST_MESSAGE_ERROR | GST_MESSAGE_APPLICATION);
        while (!stop_) {
            GstMessage* msg = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, types);
            if (!msg)
                continue;
            const GstMessageType type = GST_MESSAGE_TYPE(msg);
            gst_message_unref(msg);
            if (type == GST_MESSAGE_APPLICATION)
                continue;   // stop_ is set
            if (type != GST_MESSAGE_ASYNC_DONE)
                return;     // the end, the stop position, or an error: the playback is over
            if (playing)
                continue;   // the flushing seek prerolls once more
            playing = true;
            if (seconds_ > 0) {
                // The playing time as the stop position of the playback segment.
                gst_element_seek(playbin, 1.0, GST_FORMAT_TIME,
                                 GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET, 0,
                                 GST_SEEK_TYPE_SET, gint64(seconds_) * GST_SECOND);
            }
            gst_element_set_state(playbin, GST_STATE_PLAYING);
        }
    }

    std::string path_;
    std::int32_t seconds_;
    std::atomic<bool> stop_{false};
    std::mutex busMutex_;
    GstBus* bus_ = nullptr;
    std::thread worker_;
};

std::mutex gMutex;
Playback* gPlayback = nullptr;

void closeFile() {
    std::lock_guard<std::mutex> lock(gMutex);
    delete gPlayback;
    gPlayback = nullptr;
}

// The library stays loaded once loaded (linked with -z nodelete), so GStreamer's threads never run
// unmapped code; at the end of the process the playback stops cleanly.
__attribute__((destructor)) void unload() {
    closeFile();
}

} // namespace

SONVEK_EXPORT void Init(std::uintptr_t /*window*/) {}

SONVEK_EXPORT void PlayFile(const char* path, std::int32_t seconds) {
    closeFile();
    struct stat st;
    if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    std::lock_guard<std::mutex> lock(gMutex);
    gPlayback = new Playback(path, seconds > 0 ? seconds : 0);   // 0 or below: the whole audio
}

SONVEK_EXPORT void CloseFile() {
    closeFile();
}
