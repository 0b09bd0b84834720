/* The floor of the frames benchmark: for each video named on the command line, a bare GStreamer
 * playbin paused, seeked accurately to a third of its length, and that frame taken as RGB, as the
 * configurator takes its first candidate; nothing checked, nothing scaled, nothing written. */
#include <gst/gst.h>
#include <stdio.h>

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    int taken = 0;
    for (int i = 1; i < argc; ++i) {
        gchar* uri = gst_filename_to_uri(argv[i], NULL);
        GstElement* playbin = gst_element_factory_make("playbin", NULL);
        g_object_set(playbin, "uri", uri, "video-sink", gst_element_factory_make("fakesink", NULL), "audio-sink",
                     gst_element_factory_make("fakesink", NULL), "flags", 0x1, NULL);
        g_free(uri);
        gst_element_set_state(playbin, GST_STATE_PAUSED);
        gst_element_get_state(playbin, NULL, NULL, 10 * GST_SECOND);
        gint64 duration = 0;
        if (gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration) && duration > 0) {
            gst_element_seek_simple(playbin, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE, duration / 3);
            gst_element_get_state(playbin, NULL, NULL, 10 * GST_SECOND);
        }
        GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGB", "pixel-aspect-ratio",
                                            GST_TYPE_FRACTION, 1, 1, NULL);
        GstSample* sample = NULL;
        g_signal_emit_by_name(playbin, "convert-sample", caps, &sample);
        gst_caps_unref(caps);
        if (sample) {
            ++taken;
            gst_sample_unref(sample);
        }
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
    printf("%d\n", taken);
    return taken == argc - 1 ? 0 : 1;
}
