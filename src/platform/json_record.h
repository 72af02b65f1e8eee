// Plain records to and from JSON: the save record, settings and anything else kept as text.
//
// Contract:
// - A record is a struct with public fields whose defaults are its member initialisers.
//   After the struct, in the same namespace, SB_RECORD(Type, field, field, ...) names
//   its fields once (up to 342); list them in declaration order, the JSON keeps that
//   order. ToJson/FromJson then work on it.
// - Field types: bool; int, int64_t and the other integer types; enums (as their
//   number); float; double; std::string; nested records; std::vector<T> and
//   std::optional<T> of any of these, nested freely.
// - Writing gives one JSON object without whitespace. Numbers round-trip exactly: a
//   double by its shortest text, a float by its shortest float text ("0.1", not
//   "0.10000000149011612") unless that text would not read back bit-identical through
//   a double, in which case the double's text is used. Floating numbers always carry a
//   "." or an exponent, so -0.0 stays negative. NaN and infinities are written as null.
//   An empty optional is null. Text that is not valid UTF-8 is written with U+FFFD in
//   place of the bad bytes, so a damaged name can never make the whole record unreadable.
// - Reading is forgiving, field by field, because a save must survive any edit and any
//   older or newer version of itself:
//   - absent keys leave the field as it was; unknown keys are ignored;
//   - a value of the wrong type, or null, leaves the field as it was (except that
//     null empties an optional, which is how an empty one was written);
//   - integers must be whole numbers within the field's range, else the field stays;
//     a whole number written with a point or an exponent ("5.0", "5e2") is one. A
//     fractional number within range is read rounded toward zero and, when the caller
//     asks for notes, noted ("stage 5.5 was not a whole number; read as 5");
//     float and double fields accept any JSON number, a float one only within float
//     range (the largest float is accepted up to its rounding boundary);
//   - an array replaces the whole vector; an element that does not fit its type is
//     read as that type's default (0, "", a default record, an empty optional) so that
//     the positions of the others stay put;
//   - a nested record reads into the field's current value, key by key.
// - FromJson returns false and leaves the record untouched when the text is not a JSON
//   object (garbage, an array, an empty string). Callers pass a freshly made record.
// - Nothing here throws; the parser's exceptions stay inside json_record.cpp.
// - Left out: maps, pointers, renamed keys, pretty printing, schemas, versioning.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Declares the JSON fields of a record; put it after the struct, in its namespace.
#define SB_RECORD(Type, ...)                                       \
  inline bool SbIsRecord(const Type*) { return true; }             \
  template <class SbVisitor>                                       \
  void SbRecordFields(const Type& sbRecord, SbVisitor&& sbVisit) { \
    SB_RECORD_FOR_EACH_(SB_RECORD_FIELD_, __VA_ARGS__)             \
  }                                                                \
  template <class SbVisitor>                                       \
  void SbRecordFields(Type& sbRecord, SbVisitor&& sbVisit) {       \
    SB_RECORD_FOR_EACH_(SB_RECORD_FIELD_, __VA_ARGS__)             \
  }

#define SB_RECORD_FIELD_(name) sbVisit(#name, sbRecord.name);
// A macro loop: each step defers the next one, and SB_RECORD_EXPAND_ rescans often
// enough for 342 arguments.
#define SB_RECORD_PARENS_ ()
#define SB_RECORD_EXPAND_(...) \
  SB_RECORD_EXPAND4_(SB_RECORD_EXPAND4_(SB_RECORD_EXPAND4_(SB_RECORD_EXPAND4_(__VA_ARGS__))))
#define SB_RECORD_EXPAND4_(...) \
  SB_RECORD_EXPAND3_(SB_RECORD_EXPAND3_(SB_RECORD_EXPAND3_(SB_RECORD_EXPAND3_(__VA_ARGS__))))
#define SB_RECORD_EXPAND3_(...) \
  SB_RECORD_EXPAND2_(SB_RECORD_EXPAND2_(SB_RECORD_EXPAND2_(SB_RECORD_EXPAND2_(__VA_ARGS__))))
#define SB_RECORD_EXPAND2_(...) \
  SB_RECORD_EXPAND1_(SB_RECORD_EXPAND1_(SB_RECORD_EXPAND1_(SB_RECORD_EXPAND1_(__VA_ARGS__))))
#define SB_RECORD_EXPAND1_(...) __VA_ARGS__
#define SB_RECORD_FOR_EACH_(macro, ...) \
  __VA_OPT__(SB_RECORD_EXPAND_(SB_RECORD_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define SB_RECORD_FOR_EACH_STEP_(macro, first, ...) \
  macro(first) __VA_OPT__(SB_RECORD_FOR_EACH_AGAIN_ SB_RECORD_PARENS_(macro, __VA_ARGS__))
#define SB_RECORD_FOR_EACH_AGAIN_() SB_RECORD_FOR_EACH_STEP_

namespace sb {

// A type declared with SB_RECORD.
template <class T>
concept JsonRecord = requires(const T* p) {
  SbIsRecord(p);
};

namespace json_detail {

// A read-only view of one parsed value; the parser stays out of this header so the
// game's files do not compile it.
class Node {
 public:
  bool Present() const { return _j != nullptr; }
  bool IsNull() const;
  bool IsArray() const;
  bool IsObject() const;
  // Each getter returns false (and leaves out alone) when the value is not of its kind.
  bool GetBool(bool& out) const;
  bool GetInt64(int64_t& out) const;
  bool GetUint64(uint64_t& out) const;
  bool GetDouble(double& out) const;  // any number
  bool GetString(std::string& out) const;
  size_t Size() const;  // elements of an array, else 0
  Node At(size_t i) const;
  Node Find(const char* key) const;  // absent when this is no object or lacks the key

 private:
  friend class Document;
  explicit Node(const void* j) : _j(j) {}
  const void* _j = nullptr;
};

// Parses once; Root() is absent when the text is not JSON.
class Document {
 public:
  explicit Document(std::string_view text);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  Node Root() const;

 private:
  struct Tree;
  std::unique_ptr<Tree> _tree;
};

void AppendString(std::string& out, std::string_view text);
void AppendFloat(std::string& out, float v);
void AppendDouble(std::string& out, double v);
void AppendInt(std::string& out, int64_t v);
void AppendUint(std::string& out, uint64_t v);
bool FloatFromDouble(double d, float& out);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
inline constexpr bool Unsupported = false;

template <class T>
void Write(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    AppendInt(out, v);
  } else if constexpr (std::is_integral_v<T>) {
    AppendUint(out, v);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, v);
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, v);
  } else if constexpr (IsOptional<T>::value) {
    if (v)
      Write(out, *v);
    else
      out += "null";
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {  // vector<bool> hands out proxies: name the element type
      if (!first) out += ',';
      first = false;
      Write<typename T::value_type>(out, e);
    }
    out += ']';
  } else if constexpr (JsonRecord<T>) {
    out += '{';
    bool first = true;
    SbRecordFields(v, [&](const char* name, const auto& field) {
      if (!first) out += ',';
      first = false;
      out += '"';
      out += name;
      out += "\":";
      Write(out, field);
    });
    out += '}';
  } else {
    static_assert(Unsupported<T>, "field type not supported by SB_RECORD");
  }
}

// Notes of values read in a changed form, for the caller to report.
using ReadNotes = std::vector<std::string>;
void NoteFraction(ReadNotes* notes, std::string_view key, double v, double read);

// True when the value fitted; otherwise `out` is left exactly as it was.
template <class T>
bool Read(Node n, T& out, ReadNotes* notes = nullptr, std::string_view key = {}) {
  if constexpr (std::is_same_v<T, bool>) {
    return n.GetBool(out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!Read(n, raw, notes, key)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      int64_t v;
      if (n.GetInt64(v)) {
        if (!std::in_range<T>(v)) return false;
        out = T(v);
        return true;
      }
    } else {
      uint64_t v;
      if (n.GetUint64(v)) {
        if (!std::in_range<T>(v)) return false;
        out = T(v);
        return true;
      }
    }
    // A number with a point: whole, or read toward zero with a note.
    double d;
    if (!n.GetDouble(d) || !std::isfinite(d)) return false;
    const double whole = std::trunc(d);
    if (whole < double(std::numeric_limits<T>::min()) || whole >= std::ldexp(1.0, std::numeric_limits<T>::digits))
      return false;
    if (whole != d) NoteFraction(notes, key, d, whole);
    out = T(whole);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    double d;
    return n.GetDouble(d) && FloatFromDouble(d, out);
  } else if constexpr (std::is_same_v<T, double>) {
    return n.GetDouble(out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return n.GetString(out);
  } else if constexpr (IsOptional<T>::value) {
    if (n.IsNull()) {
      out.reset();
      return true;
    }
    typename T::value_type v{};
    if (!Read(n, v, notes, key)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!n.IsArray()) return false;
    T items;
    size_t count = n.Size();
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      typename T::value_type e{};
      Read(n.At(i), e, notes, key);  // a misfit element stays default, keeping the others in place
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  } else if constexpr (JsonRecord<T>) {
    if (!n.IsObject()) return false;
    SbRecordFields(out, [&](const char* name, auto& field) {
      if (Node member = n.Find(name); member.Present()) Read(member, field, notes, name);
    });
    return true;
  } else {
    static_assert(Unsupported<T>, "field type not supported by SB_RECORD");
    return false;
  }
}

}  // namespace json_detail

// One JSON object, keys in declaration order, no whitespace.
template <JsonRecord T>
std::string ToJson(const T& record) {
  std::string out;
  json_detail::Write(out, record);
  return out;
}

// The same into a caller's string, reusing its capacity (for saves made over and over).
template <JsonRecord T>
void ToJson(const T& record, std::string& out) {
  out.clear();
  json_detail::Write(out, record);
}

// False (record untouched) when the text is not a JSON object; otherwise reads what
// fits, adding to notes (when given) each value read in a changed form.
template <JsonRecord T>
bool FromJson(std::string_view text, T& record, std::vector<std::string>* notes = nullptr) {
  json_detail::Document doc(text);
  json_detail::Node root = doc.Root();
  if (!root.IsObject()) return false;
  return json_detail::Read(root, record, notes);
}

}  // namespace sb
