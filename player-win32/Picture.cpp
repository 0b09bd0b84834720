/*
 * Reads a picture file into memory and turns its first frame into 32-bit BGR pixels through WIC,
 * smaller than the original where the caller asks for it. The file is read whole, its header gives
 * the full size, and a callback picks the reduction from that size before any pixel is decoded.
 * Three ways lead to the pixels: the decoder's own reduction, a scaler behind the full decoder, or
 * a plain conversion at full size. Each failure ends in an empty Picture. The calling thread needs
 * COM running, which a ComScope on that thread provides.
 */
#include "player-win32/Picture.h"

#include "player-win32/Files.h"

#include "core/Placement.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>

// MinGW's headers lack this interface of wincodec.h; its layout and identifier are documented.
MIDL_INTERFACE("3B16811B-6A43-4EC9-B713-3D5A0C13B940")
IWICBitmapSourceTransformDecl : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* dstFormat, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* dstFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};

namespace kavilo::win32 {

namespace {

constexpr IID kIidSourceTransform = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};
// As on Linux: a picture whose header claims more is refused before anything is decoded.
constexpr std::int64_t kMaxSourcePixels = 300'000'000;

// Owns one COM reference and releases it at scope end. Locals go in reverse order, so a frame is
// released before its decoder, and the decoder before the stream it reads. put() hands out the
// bare pointer without releasing an old one, so it is meant for an object that is still empty.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p)
            p->Release();
    }
    T** put() { return &p; }
    T* operator->() const { return p; }
};

// Converts the source to 32-bit BGR and copies it in one call, with rows of w * 4 bytes and no
// padding. The sizes in `out` are set only on success; after a failed copy `out` may already hold
// pixels, so the caller must not return it.
bool copyBgr(IWICImagingFactory* factory, IWICBitmapSource* source, Picture& out) {
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    UINT w = 0, h = 0;
    if (FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0)
        return false;
    out.pixels.assign(std::size_t(w) * h, 0);
    if (FAILED(converter->CopyPixels(nullptr, w * 4, UINT(out.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(out.pixels.data()))))
        return false;
    out.width = int(w);
    out.height = int(h);
    return true;
}

} // namespace

// CoUninitialize must match each successful CoInitializeEx, also one that reports COM as already
// running on the thread. A failed call, such as for a thread already in another apartment model,
// must not be matched, hence the flag.
ComScope::ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComScope::~ComScope() {
    if (initialized_)
        CoUninitialize();
}

Picture loadPictureForDisplay(const std::string& path, int maxWidth, int maxHeight) {
    // A 4000 × 3000 picture in a room of 1000 × 1000 gives f = 0.25 and a shown size of 1000 ×
    // 750. The lower bound of 1 keeps a very flat picture from rounding to nothing: 10000 × 10 in
    // 500 × 500 would otherwise get height 0.
    return loadPictureScaled(path, [&](int fw, int fh) {
        // The size shown: fitted into the room, never enlarged.
        const double f = std::min({1.0, double(maxWidth) / fw, double(maxHeight) / fh});
        return core::placement::decodeReduction({fw, fh}, {std::max(1, int(fw * f)), std::max(1, int(fh * f))});
    });
}

Picture loadPictureScaled(const std::string& path, const std::function<int(int fullWidth, int fullHeight)>& chooseScale) {
    Picture out;
    std::string bytes;
    if (!files::readFile(path, files::kPictureFileLimit, &bytes) || bytes.empty())
        return out;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put()))))
        return out;
    // The stream reads from `bytes` without copying it, so `bytes` is declared first and outlives
    // the stream and its readers.
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size()))))
        return out;
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())))
        return out;
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put())))
        return out;
    UINT fw = 0, fh = 0;
    // The product is taken in 64 bits because two UINT factors could wrap. Zero sizes are refused
    // here, so the callback may divide by them.
    if (FAILED(frame->GetSize(&fw, &fh)) || fw == 0 || fh == 0 || std::int64_t(fw) * fh > kMaxSourcePixels)
        return out;
    const int scale = chooseScale(int(fw), int(fh));
    bool done = false;
    if (scale > 1) {
        // The JPEG decoder's own reduction decodes only what is shown.
        Com<IWICBitmapSourceTransformDecl> transform;
        // Rounded up, so that no edge is lost: 1001 pixels at scale 4 give 251. GetClosestSize may
        // replace both values, which is why the buffer is sized only after it.
        UINT w = (fw + scale - 1) / scale, h = (fh + scale - 1) / scale;
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        if (SUCCEEDED(frame->QueryInterface(kIidSourceTransform, reinterpret_cast<void**>(transform.put()))) &&
            SUCCEEDED(transform->GetClosestSize(&w, &h)) && SUCCEEDED(transform->GetClosestPixelFormat(&format)) &&
            IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) {
            out.pixels.assign(std::size_t(w) * h, 0);
            done = SUCCEEDED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, w * 4,
                                                   UINT(out.pixels.size() * 4),
                                                   reinterpret_cast<BYTE*>(out.pixels.data())));
            if (done) {
                out.width = int(w);
                out.height = int(h);
            }
        }
        // Reached when the decoder offers no reduction, offers another pixel format, or fails
        // while copying. copyBgr fills the pixels anew, so nothing of a failed attempt stays.
        if (!done) {
            Com<IWICBitmapScaler> scaler;
            done = SUCCEEDED(factory->CreateBitmapScaler(scaler.put())) &&
                   SUCCEEDED(scaler->Initialize(frame.p, (fw + scale - 1) / scale, (fh + scale - 1) / scale,
                                                WICBitmapInterpolationModeFant)) &&
                   copyBgr(factory.p, scaler.p, out);
        }
    }
    // Full size is used for a scale of 1 and as the last resort when both reductions failed. A
    // fresh Picture is returned on failure, since leftover pixels would make empty() false.
    if (!done && !copyBgr(factory.p, frame.p, out))
        return Picture();
    out.fullWidth = int(fw);
    out.fullHeight = int(fh);
    return out;
}

} // namespace kavilo::win32
