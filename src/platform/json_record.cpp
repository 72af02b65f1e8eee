#include "platform/json_record.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <nlohmann/json.hpp>

namespace sb::json_detail {

namespace {

using Json = nlohmann::json;

const Json& J(const void* p) { return *static_cast<const Json*>(p); }

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
// The ranges are RFC 3629's (no overlong forms, no surrogates, nothing past U+10FFFF),
// the same ones the parser enforces when it reads the text back.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
  unsigned c = at(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
  if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
  if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  return 0;
}

// A floating number must show that it is one: "-0" would read back as the integer 0.
void AppendMarkedNumber(std::string& out, const char* begin, const char* end) {
  out.append(begin, end);
  for (const char* p = begin; p != end; ++p)
    if (*p == '.' || *p == 'e') return;
  out += ".0";
}

}  // namespace

void NoteFraction(ReadNotes* notes, std::string_view key, double v, double read) {
  if (!notes) return;
  char num[32], whole[32];
  const auto r = std::to_chars(num, num + sizeof num, v);
  const auto w = std::to_chars(whole, whole + sizeof whole, read, std::chars_format::fixed);
  std::string& out = notes->emplace_back(key);
  out.append(" ").append(num, r.ptr).append(" was not a whole number; read as ").append(whole, w.ptr);
}

bool Node::IsNull() const { return _j && J(_j).is_null(); }
bool Node::IsArray() const { return _j && J(_j).is_array(); }
bool Node::IsObject() const { return _j && J(_j).is_object(); }

bool Node::GetBool(bool& out) const {
  if (!_j || !J(_j).is_boolean()) return false;
  out = J(_j).get<bool>();
  return true;
}

bool Node::GetInt64(int64_t& out) const {
  if (!_j) return false;
  const Json& j = J(_j);
  if (j.is_number_unsigned()) {
    // The parser keeps every non-negative integer as unsigned.
    auto u = j.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
    out = int64_t(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  out = j.get<int64_t>();
  return true;
}

bool Node::GetUint64(uint64_t& out) const {
  if (!_j) return false;
  const Json& j = J(_j);
  if (j.is_number_unsigned()) {
    out = j.get<uint64_t>();
    return true;
  }
  if (!j.is_number_integer() || j.get<int64_t>() < 0) return false;
  out = uint64_t(j.get<int64_t>());
  return true;
}

bool Node::GetDouble(double& out) const {
  if (!_j || !J(_j).is_number()) return false;
  out = J(_j).get<double>();
  return true;
}

bool Node::GetString(std::string& out) const {
  if (!_j || !J(_j).is_string()) return false;
  out = J(_j).get_ref<const std::string&>();
  return true;
}

size_t Node::Size() const { return IsArray() ? J(_j).size() : 0; }

Node Node::At(size_t i) const { return Node(i < Size() ? &J(_j)[i] : nullptr); }

Node Node::Find(const char* key) const {
  if (!IsObject()) return Node(nullptr);
  auto it = J(_j).find(key);
  return Node(it == J(_j).end() ? nullptr : &*it);
}

struct Document::Tree {
  Json Root;
};

Document::Document(std::string_view text) {
  try {
    auto tree = std::make_unique<Tree>();
    tree->Root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!tree->Root.is_discarded()) _tree = std::move(tree);
  } catch (...) {
    _tree.reset();  // out of memory or a parser fault: the text counts as unreadable
  }
}

Document::~Document() = default;

Node Document::Root() const { return Node(_tree ? &_tree->Root : nullptr); }

void AppendString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  size_t i = 0, runStart = 0;
  auto flush = [&] { out.append(text.data() + runStart, i - runStart); };
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (size_t n = Utf8SequenceLength(text, i)) {
        i += n;
        continue;
      }
    }
    flush();
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += Hex[c >> 4];
          out += Hex[c & 15];
        } else {
          out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
        }
    }
    runStart = ++i;
  }
  flush();
  out += '"';
}

void AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, v);
  // Readers parse numbers as doubles. For a few floats (7.038531e-26 is one) the
  // shortest float text rounds to a double that then rounds to the neighbouring
  // float; those take the exact double's text instead.
  double back = 0;
  std::from_chars(buf, written.ptr, back);
  if (std::bit_cast<uint32_t>(float(back)) != std::bit_cast<uint32_t>(v))
    written = std::to_chars(buf, buf + sizeof buf, double(v));
  AppendMarkedNumber(out, buf, written.ptr);
}

void AppendDouble(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, v);
  AppendMarkedNumber(out, buf, written.ptr);
}

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  auto written = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, written.ptr);
}

void AppendUint(std::string& out, uint64_t v) {
  char buf[24];
  auto written = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, written.ptr);
}

bool FloatFromDouble(double d, float& out) {
  // Half an ulp above the largest float still rounds down to it; beyond that it would
  // be infinity, which a float field never takes from a file.
  // The largest float's ulp is 2^104.
  constexpr double Limit = double(FLT_MAX) + 0x1p103;
  if (!(std::fabs(d) < Limit)) return false;
  out = std::fabs(d) > double(FLT_MAX) ? (d > 0 ? FLT_MAX : -FLT_MAX) : float(d);
  return true;
}

}  // namespace sb::json_detail
