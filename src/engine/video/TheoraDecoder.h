#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vmag {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes the picture of an Ogg Theora file, frame after frame.
class TheoraDecoder {
public:
    // Throws VideoError when the file holds no playable video.
    explicit TheoraDecoder(std::string_view file);
    ~TheoraDecoder();

    int Width() const;
    int Height() const;
    int FrameCount() const;
    // The frame last sought.
    int Frame() const;
    double FramesPerSecond() const;

    // Decodes up to a frame, from the start again when it lies behind. Throws VideoError on damaged data.
    void Seek(int frame);

    // The frame last sought as RGBA, top row first.
    void ReadPixels(std::vector<uint8_t>& pixels) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace vmag
