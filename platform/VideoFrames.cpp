// GStreamer first: its headers use "signals", which Qt defines as a macro.
#include <gst/gst.h>

#include "platform/VideoFrames.h"

#include "core/Frames.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr GstClockTime kWait = 10 * GST_SECOND;   // for a state change or a seek of one file

struct Unref {
    void operator()(GstElement* e) const {
        gst_element_set_state(e, GST_STATE_NULL);
        gst_object_unref(e);
    }
};

// A converted frame lent to a QImage without a copy: mapped until the last QImage over it goes.
struct MappedSample {
    GstSample* sample;
    GstBuffer* buffer;
    GstMapInfo map;
};

void releaseSample(void* data) {
    auto* mapped = static_cast<MappedSample*>(data);
    gst_buffer_unmap(mapped->buffer, &mapped->map);
    gst_sample_unref(mapped->sample);
    delete mapped;
}

// The frame the pipeline stands on, scaled to at most `maxWidth`, with the variance of its luminance;
// null where there is none.
QImage currentFrame(GstElement* playbin, int maxWidth, double* variance) {
    *variance = 0.0;
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGB", "pixel-aspect-ratio",
                                        GST_TYPE_FRACTION, 1, 1, nullptr);
    GstSample* sample = nullptr;
    g_signal_emit_by_name(playbin, "convert-sample", caps, &sample);
    gst_caps_unref(caps);
    if (!sample)
        return {};
    GstStructure* s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int w = 0, h = 0;
    auto* mapped = new MappedSample{sample, gst_sample_get_buffer(sample), {}};
    if (!gst_structure_get_int(s, "width", &w) || !gst_structure_get_int(s, "height", &h) || w <= 0 || h <= 0 ||
        !mapped->buffer || !gst_buffer_map(mapped->buffer, &mapped->map, GST_MAP_READ)) {
        gst_sample_unref(sample);
        delete mapped;
        return {};
    }
    const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);   // rows padded to four bytes
    if (mapped->map.size < stride * std::size_t(h - 1) + std::size_t(w) * 3) {
        releaseSample(mapped);
        return {};
    }
    *variance = core::frames::lumaVariance(mapped->map.data, w, h, stride);
    // The converted frame itself, not a copy: a copy per clip is fresh memory to fault in every time.
    const QImage frame(mapped->map.data, w, h, qsizetype(stride), QImage::Format_RGB888, releaseSample, mapped);
    return w > maxWidth ? frame.scaledToWidth(maxWidth, Qt::SmoothTransformation) : frame;
}

// Frames come from local files only: the adaptive-streaming demuxers (HLS, DASH, Smooth Streaming) and
// session descriptions would fetch what a playlist names over the network, so they are never chosen.
void keepToLocalFiles() {
    GList* factories = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_ANY, GST_RANK_NONE);
    for (GList* f = factories; f; f = f->next) {
        GstElementFactory* factory = GST_ELEMENT_FACTORY(f->data);
        const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        const gchar* name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
        if ((klass && (std::strstr(klass, "Adaptive") || std::strstr(klass, "Network"))) ||
            (name && (std::strcmp(name, "sdpdemux") == 0 || std::strstr(name, "playlist"))))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(factories);
}

struct Guard {
    std::atomic<bool> refused{false};
};

// A video decoder learns the frame size from its input's caps: a size above the limit never reaches it,
// and the pipeline fails instead of decoding.
GstPadProbeReturn checkCaps(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure* st = caps && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    int w = 0, h = 0;
    if (st && gst_structure_get_int(st, "width", &w) && gst_structure_get_int(st, "height", &h) &&
        (w <= 0 || h <= 0 || (long long)w * h > core::frames::MaxFramePixels)) {
        static_cast<Guard*>(data)->refused = true;
        return GST_PAD_PROBE_DROP;
    }
    return GST_PAD_PROBE_OK;
}

void elementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
    GstElementFactory* factory = gst_element_get_factory(element);
    const gchar* klass = factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    // Video decoders, and picture decoders (Motion JPEG goes through the JPEG decoder).
    if (!klass || !std::strstr(klass, "Decoder") || std::strstr(klass, "Audio") || std::strstr(klass, "Subtitle"))
        return;
    GstIterator* pads = gst_element_iterate_sink_pads(element);
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
        gst_pad_add_probe(GST_PAD(g_value_get_object(&item)), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, checkCaps, data, nullptr);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(pads);
}

} // namespace

QImage grabGoodFrame(const QString& video, int maxWidth, int skip, bool* decodable) {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        keepToLocalFiles();
    });
    if (decodable)
        *decodable = false;
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(QFile::encodeName(video).constData(), &error);
    if (!uri) {
        g_clear_error(&error);
        return {};
    }
    // Before the pipeline, so that it outlives the pipeline's threads that read it.
    const auto guard = std::make_unique<Guard>();
    std::unique_ptr<GstElement, Unref> playbin(gst_element_factory_make("playbin", nullptr));
    if (!playbin) {
        g_free(uri);
        return {};
    }
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    GstElement* audioSink = gst_element_factory_make("fakesink", nullptr);
    // Video only: the sound would only cost time here.
    g_object_set(playbin.get(), "uri", uri, "video-sink", videoSink, "audio-sink", audioSink, "flags", 0x1, nullptr);
    g_free(uri);
    g_signal_connect(playbin.get(), "deep-element-added", G_CALLBACK(elementAdded), guard.get());
    gst_element_set_state(playbin.get(), GST_STATE_PAUSED);
    GstState state = GST_STATE_NULL;
    if (gst_element_get_state(playbin.get(), &state, nullptr, kWait) == GST_STATE_CHANGE_FAILURE ||
        state != GST_STATE_PAUSED || guard->refused)
        return {};
    if (decodable)
        *decodable = true;
    gint64 duration = 0;
    // A stream that tells no duration (some MPEG program streams) offers only the frame it starts with.
    const bool seekable = gst_element_query_duration(playbin.get(), GST_FORMAT_TIME, &duration) && duration > 0;
    // The frames worth showing in the order of the places tried; after them, for a dark or plain video,
    // the others, the one with the most detail first.
    std::vector<std::pair<double, QImage>> plain;
    for (double fraction : core::frames::SeekFractions) {
        if (seekable && (!gst_element_seek_simple(playbin.get(), GST_FORMAT_TIME,
                                                  GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                                  gint64(double(duration) * fraction)) ||
                         gst_element_get_state(playbin.get(), nullptr, nullptr, kWait) == GST_STATE_CHANGE_FAILURE))
            continue;
        double variance = 0.0;
        QImage frame = currentFrame(playbin.get(), maxWidth, &variance);
        if (!frame.isNull()) {
            if (!core::frames::worthShowing(variance))
                plain.emplace_back(variance, std::move(frame));
            else if (skip-- == 0)
                return frame;
        }
        if (!seekable)
            break;
    }
    std::stable_sort(plain.begin(), plain.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (skip >= 0 && std::size_t(skip) < plain.size())
        return plain[std::size_t(skip)].second;
    return {};
}

} // namespace platform
