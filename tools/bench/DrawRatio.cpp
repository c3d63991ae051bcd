/*
 * Times one moving scene drawn by the game and by plain SDL, and gives the game's time divided by
 * SDL's, so 2 means that the game takes twice as long. Both sides start from copies of the same
 * pieces and advance them once a frame. They must therefore have run equally many frames when
 * their pictures are compared at the end, which guards against timing two different scenes.
 */
#include <iostream>

#include "app/GameApp.h"
#include "bench/Benchmarks.h"
#include "bench/SdlPicture.h"
#include "bench/Timing.h"
#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace vmag {
namespace {

constexpr int kMovers = 2000;
constexpr float kMoverPixels = 24;
constexpr const char* kMoverSprite = "enemies/debris_1";
constexpr const char* kLayerSprites[] = {"ground/desert_tile_1", "ground/cloud_1", "ground/cloud_2"};
constexpr float kCameraDistance = 10;
// Of 255, on average over the picture.
constexpr double kMostDifference = 2;

// A thing in the picture, in pixels from the upper left. It bounces off the edges.
struct Piece {
    std::string sprite;
    Vec2 size;
    Vec2 center;
    Vec2 velocity{0, 0};

    void Advance() {
        center += velocity;
        for (int axis : {0, 1}) {
            // The turn comes after the edge is crossed, and the next step leads back in: from 2
            // with a velocity of -3, the center goes to -1 and then to 2 again.
            if (center[axis] < 0 || center[axis] > Screen::Size()[axis]) velocity[axis] = -velocity[axis];
        }
    }
};

std::vector<Piece> MakePieces() {
    std::vector<Piece> pieces;
    // The layers come first because the yardstick draws in this order, which puts them beneath the
    // movers.
    for (const char* layer : kLayerSprites) pieces.push_back({layer, Screen::Size(), Screen::Size() / 2.0f});
    RandomGenerator random("pieces");
    for (int i = 0; i < kMovers; ++i) {
        const Vec2 center = Vec2{random.Fraction(), random.Fraction()} * Screen::Size();
        pieces.push_back({kMoverSprite, Vec2(kMoverPixels), center, random.InUnitDisc() * 4.0f});
    }
    return pieces;
}

// Moves its object as a piece, the way a component of the game would.
class Mover : public Component {
public:
    Piece piece;
    float unitsPerPixel = 0;

private:
    void OnFrame() override {
        piece.Advance();
        // Pixels count down from the upper left, while the scene counts up from the middle. With a
        // screen of 540 by 960 and 0.01 units per pixel, the center (370, 380) lands at (1, 1).
        SetPosition({(piece.center - Screen::Size() / 2.0f) * Vec2(unitsPerPixel, -unitsPerPixel), 0});
    }
};

void BuildScene(const std::vector<Piece>& pieces) {
    Camera& camera = CreateObject("Camera").Add<Camera>();
    camera.SetPosition({0, 0, -kCameraDistance});
    // Holds only at the camera's distance from z = 0, the plane in which Mover keeps every piece.
    const float unitsPerPixel = camera.ViewSize(kCameraDistance).y / Screen::Size().y;
    for (const Piece& piece : pieces) {
        Object& object = CreateObject(piece.sprite);
        SpriteRenderer& renderer = object.Add<SpriteRenderer>();
        renderer.sprite = Sprite::Find(piece.sprite);
        // Dividing by the sprite's own size makes the piece as large as `size` says, whatever the
        // size of its art.
        object.SetLocalScale({piece.size * unitsPerPixel / renderer.sprite->Size(), 1});
        Mover& mover = object.Add<Mover>();
        mover.piece = piece;
        mover.unitsPerPixel = unitsPerPixel;
    }
}

// The same pieces as a plain array, drawn by SDL.
class Yardstick {
public:
    // Each public method, like this constructor, ends its use of the picture with Yield. Draw
    // leaves that to its callers.
    explicit Yardstick(std::vector<Piece> pieces) : m_pieces(std::move(pieces)) {
        for (const Piece& piece : m_pieces) m_art.push_back(m_picture.Load(piece.sprite));
        m_picture.Yield();
    }

    std::vector<double> TimeFrames(int count) {
        std::vector<double> frames(count);
        for (double& frame : frames) {
            const Stopwatch watch;
            for (Piece& piece : m_pieces) piece.Advance();
            Draw();
            // Finish is inside the timed span and Yield outside it. The pieces advance inside it
            // as well, since the game's frames include the work of its movers.
            m_picture.Finish();
            frame = watch.Milliseconds();
        }
        m_picture.Yield();
        return frames;
    }

    Bitmap Capture() {
        Draw();
        Bitmap bitmap = m_picture.Read();
        m_picture.Yield();
        return bitmap;
    }

private:
    void Draw() {
        m_picture.Clear();
        for (size_t i = 0; i < m_pieces.size(); ++i) m_picture.Draw(m_art[i], m_pieces[i].center, m_pieces[i].size);
    }

    // Declared before `m_art`, so that it is destroyed after the art loaded from it.
    SdlPicture m_picture{Screen::WindowSize()};
    std::vector<Piece> m_pieces;
    std::vector<SdlPicture::Art> m_art;
};

void RequireAlike(const Bitmap& ours, const Bitmap& theirs) {
    double total = 0;
    for (size_t i = 0; i < ours.pixels.size(); ++i) {
        const Pixel a = ours.pixels[i];
        const Pixel b = theirs.pixels.at(i);
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The mean over three channels, without alpha. If every pixel were off by 6 in red and 3 in
    // green, this would be 9 / 3 = 3, which is over the limit.
    const double difference = total / (3.0 * static_cast<double>(ours.pixels.size()));
    if (difference > kMostDifference) throw DriveError(fmt::format("The two pictures differ by {:.1f}.", difference));
}

}  // namespace

// The two take turns, so that whatever else slows the machine slows both.
double MeasureDrawRatio(Extent extent) {
    const int rounds = extent == Extent::Full ? 15 : 1;
    const int framesInRound = extent == Extent::Full ? 12 : 2;
    Driver driver({}, std::cout);
    driver.SkipBoot();
    const std::vector<Piece> pieces = MakePieces();
    BuildScene(pieces);
    Yardstick yardstick(pieces);

    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> ours(framesInRound);
        for (double& frame : ours) frame = TimeFrame(driver.Game(), Drawing::On);
        // Each round compares medians taken close together in time, and the median over the rounds
        // then drops those that were disturbed.
        ratios.push_back(Median(ours) / Median(yardstick.TimeFrames(framesInRound)));
    }
    RequireAlike(driver.Game().GetRenderer().Capture(), yardstick.Capture());
    driver.Logged().ThrowOnError();
    return Median(ratios);
}

}  // namespace vmag
