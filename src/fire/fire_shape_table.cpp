// The shape figures of the fire kinds, part by part.
#include "fire/fire_shape_table.h"

#include <array>

#include "presentation/palette.h"

namespace sb {

namespace {

using S = FireShape;

constexpr Color DarkEyes{0.25f, 0.12f, 0.05f, 1};

// A part in the figure's body colour.
constexpr FirePart Body(S s, Vec2 at, Vec2 size, int order = 0, float degrees = 0, uint8_t wobble = 0) {
  return FirePart{s, Color::White(), true, at, size, order, degrees, wobble};
}
// A part in a colour of its own.
constexpr FirePart Tinted(S s, Color c, Vec2 at, Vec2 size, int order = 0, float degrees = 0, uint8_t wobble = 0) {
  return FirePart{s, c, false, at, size, order, degrees, wobble};
}

// Spark: a round flame with one tip and a warm yellow heart.
constexpr FirePart SparkParts[] = {
    Body(S::Circle, {0, 0.15f}, {1, 1.2f}),
    Body(S::Triangle, {0, 0.75f}, {0.5f, 0.6f}),
    Tinted(S::Circle, Palette::FireInner, {0, 0.02f}, {0.62f, 0.7f}, 1),
};

// Wide: the flame crouched low and broad, three short tips along its crest, so the
// health bar above it stays clear of its head.
constexpr FirePart WideParts[] = {
    Body(S::Circle, {0, -0.02f}, {1.42f, 0.78f}),
    Body(S::Triangle, {0, 0.36f}, {0.42f, 0.36f}),
    Body(S::Triangle, {-0.38f, 0.29f}, {0.32f, 0.3f}, 0, 16),
    Body(S::Triangle, {0.38f, 0.29f}, {0.32f, 0.3f}, 0, -16),
    Tinted(S::Circle, Palette::FireInner, {0, -0.1f}, {0.94f, 0.48f}, 1),
};

// Trio: a flame with two little flamelets huddled at its feet, each with its own face.
constexpr FirePart TrioParts[] = {
    Body(S::Circle, {0, 0.18f}, {0.86f, 1.04f}),
    Body(S::Triangle, {0, 0.7f}, {0.42f, 0.5f}),
    Tinted(S::Circle, Palette::FireInner, {0, 0.06f}, {0.54f, 0.6f}, 1),
    Body(S::Circle, {-0.46f, -0.2f}, {0.4f, 0.44f}, 3, 0, 1),
    Body(S::Triangle, {-0.46f, 0.08f}, {0.2f, 0.24f}, 3, 0, 1),
    Tinted(S::Circle, Palette::FireInner, {-0.46f, -0.25f}, {0.25f, 0.26f}, 4, 0, 1),
    Tinted(S::Circle, DarkEyes, {-0.52f, -0.2f}, {0.05f, 0.07f}, 5, 0, 1),
    Tinted(S::Circle, DarkEyes, {-0.4f, -0.2f}, {0.05f, 0.07f}, 5, 0, 1),
    Body(S::Circle, {0.46f, -0.2f}, {0.4f, 0.44f}, 3, 0, 2),
    Body(S::Triangle, {0.46f, 0.08f}, {0.2f, 0.24f}, 3, 0, 2),
    Tinted(S::Circle, Palette::FireInner, {0.46f, -0.25f}, {0.25f, 0.26f}, 4, 0, 2),
    Tinted(S::Circle, DarkEyes, {0.4f, -0.2f}, {0.05f, 0.07f}, 5, 0, 2),
    Tinted(S::Circle, DarkEyes, {0.52f, -0.2f}, {0.05f, 0.07f}, 5, 0, 2),
};

// Smoke: a sooty cloud with an ember glowing inside.
constexpr FirePart SmokeParts[] = {
    Body(S::Circle, {0, 0.1f}, {1, 0.85f}),
    Tinted(S::Circle, {0.58f, 0.54f, 0.64f, 1}, {-0.38f, 0.3f}, {0.6f, 0.55f}, 0, 0, 1),
    Tinted(S::Circle, {0.58f, 0.54f, 0.64f, 1}, {0.36f, 0.35f}, {0.65f, 0.6f}, 0, 0, 2),
    Tinted(S::Circle, {1, 0.55f, 0.2f, 1}, {0, -0.05f}, {0.45f, 0.35f}, 1),
};

// Coal: a dark lump with glowing cracks and a small flame on top.
constexpr FirePart CoalParts[] = {
    Body(S::Circle, {0, 0}, {1.05f, 0.85f}),
    Tinted(S::Square, {1, 0.45f, 0.1f, 1}, {-0.2f, -0.18f}, {0.32f, 0.06f}, 1, 25, false),
    Tinted(S::Square, {1, 0.45f, 0.1f, 1}, {0.25f, -0.1f}, {0.26f, 0.06f}, 1, -30, false),
    Tinted(S::Triangle, {1, 0.5f, 0.15f, 1}, {0, 0.5f}, {0.45f, 0.45f}, 1),
};

// Fox: pointed ears, a pale belly and a swishing tail.
constexpr FirePart FoxParts[] = {
    Body(S::Circle, {0, 0.1f}, {0.95f, 1}),
    Body(S::Triangle, {-0.28f, 0.62f}, {0.3f, 0.4f}),
    Body(S::Triangle, {0.28f, 0.62f}, {0.3f, 0.4f}),
    Tinted(S::Circle, {1, 0.65f, 0.3f, 1}, {-0.55f, -0.15f}, {0.5f, 0.35f}, -1, 0, 1),
    Tinted(S::Circle, {1, 0.88f, 0.6f, 1}, {0, -0.05f}, {0.5f, 0.45f}, 1),
};

// Twin: a cold blue flame with a white core and two yellow flames at its sides.
constexpr FirePart TwinParts[] = {
    Body(S::Circle, {0, 0.12f}, {0.95f, 1.15f}),
    Tinted(S::Triangle, {1, 0.92f, 0.3f, 1}, {-0.55f, 0.2f}, {0.25f, 0.5f}, -1, 60, 1),
    Tinted(S::Triangle, {1, 0.92f, 0.3f, 1}, {0.55f, 0.2f}, {0.25f, 0.5f}, -1, -60, 2),
    Tinted(S::Circle, Color::White(), {0, 0.02f}, {0.55f, 0.65f}, 1),
};

constexpr FirePart CrownParts[] = {
    Tinted(S::Triangle, {1, 0.85f, 0.2f, 1}, {-0.22f, 0.95f}, {0.18f, 0.3f}, 3),
    Tinted(S::Triangle, {1, 0.85f, 0.2f, 1}, {0, 1.02f}, {0.2f, 0.36f}, 3),
    Tinted(S::Triangle, {1, 0.85f, 0.2f, 1}, {0.22f, 0.95f}, {0.18f, 0.3f}, 3),
};

// By kind number: Spark, Smoke, Coal, Fox, Twin, Wide, Trio.
constexpr std::array<FireFigure, 7> Figures = {{
    {FireOuter, true, SparkParts, DarkEyes, 0.08f},
    {{0.5f, 0.46f, 0.56f, 1}, false, SmokeParts, Color::White(), 0.2f},
    {{0.22f, 0.18f, 0.18f, 1}, false, CoalParts, {1, 0.6f, 0.2f, 1}, 0.12f},
    {{1, 0.42f, 0.35f, 1}, false, FoxParts, DarkEyes, 0.12f},
    {{0.5f, 0.82f, 1, 1}, false, TwinParts, {0.15f, 0.25f, 0.55f, 1}, 0.08f},
    {FireOuter, true, WideParts, DarkEyes, 0.0f},
    {FireOuter, true, TrioParts, DarkEyes, 0.1f},
}};

}  // namespace

const FireFigure* FireFigureFor(FireKind kind) {
  auto i = size_t(kind);
  return i < Figures.size() ? &Figures[i] : nullptr;
}

std::span<const FirePart> FireCrown() { return CrownParts; }

}  // namespace sb
