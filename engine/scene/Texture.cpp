/*
 * Turns image files and in-memory surfaces into SDL textures on demand. sdlTexture is the centre:
 * it gets pixels through _readPixels, which decodes on the spot or collects a worker's result,
 * uploads them, and resorts to the shared fallback on failure. loadInBackground queues a decode
 * that uploadDecoded later finishes within a per-frame budget. Without a renderer only header
 * sizes are read. The counters, texture lists and renderer generation are shared by all textures
 * and have no lock here, so they must stay on one thread.
 */
#include "engine/scene/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "engine/platform/SdlImage.h"

namespace engine {

namespace {
SDL_Renderer* gRenderer = nullptr;
// Goes up with each renderer change. A texture whose _generation differs holds a pointer from a
// former renderer, which must be neither used nor destroyed. Starting at 1 keeps the initial
// _generation of 0 from matching.
uint64_t gGeneration = 1;
int gLive = 0;
double gUploaded = 0;
double gUploadSeconds = 0;
int gFileReads = 0;
int gDecodeWaits = 0;
std::unordered_set<const Texture*> gTextures;
// Textures whose pixels are being read on a worker.
std::vector<Texture*> gDecoding;
std::shared_ptr<Texture> gFallback;

// Most significant byte first: the bytes 0x01 0x90 give 400.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The image size from a PNG or JPEG header, without decoding pixels.
bool readImageSize(const std::string& path, int& w, int& h) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    bool found = false;
    // A PNG's first chunk holds width and height at offsets 16 and 20, so 24 bytes are enough.
    if (n >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        w = static_cast<int>(bigEndian(head + 16, 4));
        h = static_cast<int>(bigEndian(head + 20, 4));
        found = true;
    } else if (n >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the JPEG segments up to a start-of-frame marker.
        long pos = 2;
        unsigned char seg[9];
        while (!found && std::fseek(f, pos, SEEK_SET) == 0 && std::fread(seg, 1, 4, f) == 4 && seg[0] == 0xFF) {
            unsigned char marker = seg[1];
            long length = static_cast<long>(bigEndian(seg + 2, 2));
            // C4, C8 and CC fall inside the range but mark tables or a reserved extension, not a
            // frame with a size.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof && std::fread(seg, 1, 5, f) == 5) {
                // seg[0] is the sample precision; the height comes before the width.
                h = static_cast<int>(bigEndian(seg + 1, 2));
                w = static_cast<int>(bigEndian(seg + 3, 2));
                found = true;
            }
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 is followed by one at 20.
            pos += 2 + length;
        }
    }
    std::fclose(f);
    return found;
}

void stopWaiting(Texture* t) { std::erase(gDecoding, t); }
}  // namespace

Texture::Texture(std::string path) : _path(std::move(path)) {
    ++gLive;
    gTextures.insert(this);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    auto t = std::make_shared<Texture>(std::move(name));
    t->_inMemory = true;
    t->_surface = ImageDecoder::premultiplied(surface);
    t->_loaded = t->_surface != nullptr;
    t->_failed = !t->_loaded;
    if (t->_surface) {
        t->_w = sdl::surfaceWidth(t->_surface);
        t->_h = sdl::surfaceHeight(t->_surface);
    }
    return t;
}

Texture::~Texture() {
    --gLive;
    gTextures.erase(this);
    // gDecoding holds raw pointers, so a texture must leave it before it dies.
    if (_decoding) stopWaiting(this);
    if (_tex && _generation == gGeneration && gRenderer) sdl::destroyTexture(_tex);
    if (_surface) sdl::freeSurface(_surface);
}

bool Texture::_readPixels() {
    if (_surface) return true;
    if (_inMemory) return false;
    if (_decoding) {
        // Asked before take, which is where an unfinished read is waited for.
        if (!_decoding->ready()) ++gDecodeWaits;
        _surface = _decoding->take();
        _decoding.reset();
        stopWaiting(this);
    } else {
        _surface = ImageDecoder::decode(_path);
    }
    if (!_surface) return false;
    _w = sdl::surfaceWidth(_surface);
    _h = sdl::surfaceHeight(_surface);
    return true;
}

bool Texture::load(bool strong) {
    if (_failed) return false;  // also a page whose background read turned out unreadable
    // While _decoding is set, _loaded means only that the header gave a size; the pixels still
    // have to be collected.
    if (_loaded && !_decoding) return true;
    if (!gRenderer) {
        ++gFileReads;
        _loaded = readImageSize(_path, _w, _h);
        _failed = !_loaded;
        return _loaded;
    }
    // Uploaded now: a texture's first draw would otherwise stall the frame it appears in.
    return sdlTexture() != nullptr && !_failed;
}

bool Texture::loadInBackground() {
    if (_loaded || _failed) return _loaded;
    if (!gRenderer) ++gFileReads;  // with a renderer the read counts when the pixels go up
    // The header gives the size at once. The pixels can still prove unreadable later, and
    // sdlTexture then sets _failed.
    _loaded = readImageSize(_path, _w, _h);
    _failed = !_loaded;
    if (_loaded && gRenderer) {
        _decoding = ImageDecoder::get().queue(_path);
        gDecoding.push_back(this);
    }
    return _loaded;
}

void Texture::uploadDecoded() {
    // Gathered first because sdlTexture removes a texture from gDecoding by way of _readPixels,
    // which would upset a loop over that list.
    std::vector<Texture*> ready;
    for (Texture* t : gDecoding)
        if (t->_decoding->ready()) ready.push_back(t);
    double uploaded = 0;
    for (Texture* t : ready) {
        // Checked before adding, so the first texture goes up whatever its size. With 5 MB
        // textures the second still goes, as 5 is below 8, and the third waits.
        if (uploaded >= UPLOAD_BUDGET) break;
        uploaded += t->_bytes();
        t->sdlTexture();
    }
}

int Texture::readyToUpload() {
    return static_cast<int>(
        std::count_if(gDecoding.begin(), gDecoding.end(), [](const Texture* t) { return t->_decoding->ready(); }));
}

bool Texture::uploaded() const { return _tex && _generation == gGeneration && gRenderer; }

SDL_Texture* Texture::sdlTexture() {
    if (!gRenderer) return nullptr;
    if (_tex && _generation != gGeneration) _tex = nullptr;  // its renderer is gone, and the texture with it
    if (!_tex) {
        if (!_failed && _readPixels()) {
            _loaded = true;
            auto start = std::chrono::steady_clock::now();
            _tex = sdl::createTexture(gRenderer, _surface);
            gUploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!_inMemory) ++gFileReads;
            gUploaded += 4.0 * sdl::surfaceWidth(_surface) * sdl::surfaceHeight(_surface);
            _generation = gGeneration;
            // Deliberately unequal, so the check at the end sets the filter on the new texture.
            _texLinear = !_linear;
            // File pixels can be read again for a new renderer; memory pixels cannot.
            if (_tex && !_inMemory) {
                sdl::freeSurface(_surface);
                _surface = nullptr;
            }
        }
        // _failed is never cleared, so a bad file is not read again on each draw. The comparison
        // with this keeps a failing fallback from calling itself without end.
        if (!_tex) {
            _failed = true;
            return gFallback && gFallback.get() != this ? gFallback->sdlTexture() : nullptr;
        }
    }
    // setFilterLinear only records the wish; it takes effect here, at the next use.
    if (_texLinear != _linear) {
        sdl::setTextureFilter(_tex, _linear);
        _texLinear = _linear;
    }
    return _tex;
}

void Texture::setRenderer(SDL_Renderer* renderer) {
    // Setting the same renderer again must not raise the generation, or every uploaded texture
    // would be dropped.
    if (renderer == gRenderer) return;
    gRenderer = renderer;
    ++gGeneration;
}

SDL_Renderer* Texture::renderer() { return gRenderer; }

void Texture::setFallback(std::shared_ptr<Texture> t) { gFallback = std::move(t); }

const std::shared_ptr<Texture>& Texture::fallback() { return gFallback; }

int Texture::liveCount() { return gLive; }

double Texture::uploadedBytes() { return gUploaded; }

double Texture::uploadSeconds() { return gUploadSeconds; }

int Texture::fileReads() { return gFileReads; }

int Texture::decodeWaits() { return gDecodeWaits; }

double Texture::liveBytes() {
    double bytes = 0;
    for (const Texture* t : gTextures)
        if (t->_resident()) bytes += t->_bytes();
    return bytes;
}

std::vector<Texture::Resident> Texture::residents() {
    std::vector<Resident> list;
    for (const Texture* t : gTextures)
        if (t->_resident()) list.push_back({t->_path, t->_bytes()});
    // The set has no fixed order, so equal sizes are sorted by path to keep the list repeatable.
    std::sort(list.begin(), list.end(), [](const Resident& a, const Resident& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.path < b.path;
    });
    return list;
}

}  // namespace engine
