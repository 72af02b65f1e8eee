// Every picture of the game comes through here: sprites loaded from "Art/" by a short
// key, shape sprites drawn at run time (disc, square, triangle, ring, soft spot, glow,
// streak, beam, star, pill; shown large they draw from finer copies made for the
// screen, so their rims stay sharp), the duck frame sets with their anchor tables, the glyphs
// of the damage-number font, the additive and ash materials, the interface's white
// texture, and the factory that puts a sprite node into the scene.
//
// A missing asset never stops the game: the lookup answers null and the caller falls
// back to a shape or skips the layer. Everything is made on first use and kept for
// the whole run, and every texture is shared by all the nodes that show it. The caches
// assume the asset folder does not change while the game runs; Reset() forgets them
// for tests that swap folders.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"

namespace sb {

class Material;
class Node;

// Alpha of a shape at (x, y), both in -1..1, x to the right and y upwards.
using AlphaFn = std::function<float(float x, float y)>;

// Lets string-keyed caches be searched with a string_view, so a per-frame lookup by a
// literal never builds a std::string.
struct ArtKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using ArtMap = std::unordered_map<std::string, V, ArtKeyHash, std::equal_to<>>;

class Art {
 public:
  // Default shape texture size in texels.
  static constexpr int Size = 64;
  static constexpr int DuckLooks = 12;

  // The frames of one duck look, by frame name ("idle0"); the points are where the
  // rig puts the hand and the top of the head.
  struct DuckFrames {
    ArtMap<SpritePtr> Sprite;
    ArtMap<Vec2> Hand;
    ArtMap<Vec2> Top;
  };

  // The sprite of "Art/" + name, its longer side 1 world unit; null when missing.
  // Each name reaches the asset folder only once, found or not.
  static SpritePtr Load(std::string_view name);
  // prefix_0 .. prefix_(n-1), all or nothing: one missing frame gives nullopt.
  static std::optional<std::vector<SpritePtr>> Frames(std::string_view prefix, int n);

  // The nine shapes, each 1 x 1 world unit, made once.
  static const SpritePtr& Circle();
  static const SpritePtr& Square();
  static const SpritePtr& Triangle();
  static const SpritePtr& Ring();
  static const SpritePtr& Soft();
  static const SpritePtr& Glow();
  static const SpritePtr& Streak();
  static const SpritePtr& Beam();
  static const SpritePtr& Star();
  // Whether s is one of the nine shapes (pills and assets are not).
  static bool IsShape(const Sprite* s);
  static bool IsShape(const SpritePtr& s) { return IsShape(s.get()); }

  // A new white size x size shape with the given alpha, 1 x 1 world unit; null for a
  // size below one texel.
  static SpritePtr Make(const AlphaFn& fn, int size = Size);
  // A rounded bar 4·radius wide and 2·radius high with 16-texel nine-slice borders,
  // one sprite per radius; null for a radius that is not positive.
  static SpritePtr Pill(float radius);

  // A new node under parent (local transform, no world position kept) with a sprite
  // renderer showing sprite in color at sort order order.
  static SpriteRenderer* Make(std::string_view name, SpritePtr sprite, Color color, Node* parent,
                              Vec3 localPos, Vec2 scale, int order);

  // Additive glow material; null while the shader is missing (asked again next time).
  static const Material* AddMat();
  static void UseAdd(SpriteRenderer* sr);
  // Ash-and-flash material; the shader is asked for only once.
  static const Material* AshMat();
  static void UseAsh(SpriteRenderer* sr);
  // Burns sr by ash and whitens it by flash (0..1): through the ash material's
  // parameters when sr uses it, else by tinting the whole sprite.
  static void SetAsh(SpriteRenderer* sr, float ash, float flash);

  // Damage-number glyphs "font/g_<k>" ("plus" for '+', "dot" for '.'); null when missing.
  static SpritePtr Glyph(char32_t c);
  // The critical glyph "font/c_<k>", or the normal one when that is missing.
  static SpritePtr Glyph(char32_t c, bool crit);
  // Whether all ten digits have glyphs (tested once).
  static bool HasGlyphs();
  // Whether t can be drawn with glyphs: not empty, digits present, and every character has one.
  static bool GlyphText(std::string_view t);

  // The frames of a duck look (0..11, falling back to looks 0..2); null when no frames
  // exist and the duck is built from shapes.
  static const DuckFrames* Duck(int helmet);
  // The head and neck points of a duck frame; false (and zero points) when unknown.
  static bool HeadAnchor(std::string_view frame, Vec2& head, Vec2& neck);

  // A 1 x 1 white texture: the interface's box fill.
  static const TexturePtr& White();

  // Forgets every cache, so the next call reads the asset folder afresh (tests only).
  static void Reset();

 private:
  // Alpha at (x, y) of a shape painted with n texels from its centre to its edge.
  using ShapeFn = float (*)(float x, float y, float n);
  // What a shape's finer copies must keep sharp: nothing (it has none), a hard rim,
  // or only a soft falloff.
  enum class Edge { None, Hard, Soft };
  // Makes the shape on first use; shown large it draws from finer copies of itself.
  static const SpritePtr& Shape(SpritePtr& slot, ShapeFn fn, int size, const char* name, Edge edge);
  static void LoadDucks();
  static void LoadHeadAnchors();
  static SpritePtr FindGlyph(const char* prefix, char32_t c);

  static inline SpritePtr _circle, _square, _triangle, _ring, _soft, _glow, _streak, _beam, _star;
  static inline ArtMap<SpritePtr> _slots;
  static inline TexturePtr _pillTex;
  static inline std::map<float, SpritePtr> _pills;
  static inline std::unordered_map<char32_t, SpritePtr> _glyphs, _critGlyphs;
  static inline int _hasGlyphs = -1;  // -1 not yet tested, 0 no, 1 yes
  static inline ArtMap<std::array<float, 4>> _headAnchor;
  static inline bool _headTried = false;
  static inline std::array<std::optional<DuckFrames>, DuckLooks> _duck;
  static inline bool _duckTried = false;
  static inline const Material* _addMat = nullptr;
  static inline const Material* _ashMat = nullptr;
  static inline bool _ashTried = false;
  static inline PropertyBlock _mpb;
  static inline TexturePtr _white;
};

}  // namespace sb
