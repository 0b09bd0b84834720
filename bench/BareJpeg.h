#pragma once
// The floor of the thumbnail benchmarks: bare libjpeg-turbo decoding a file at a reduction, with the
// fast DCT and plain upsampling, into one reused row buffer, nothing else.
#include <jpeglib.h>

#include <cstdio>
#include <vector>

namespace bench {

// `denominator(width, height)` picks the reduction (1, 2, 4 or 8) from the picture's size.
template <typename Denominator>
void bareDecode(const char* path, std::vector<unsigned char>& row, Denominator denominator) {
    FILE* in = std::fopen(path, "rb");
    if (!in)
        return;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denominator(int(cinfo.image_width), int(cinfo.image_height)));
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(in);
}

} // namespace bench
