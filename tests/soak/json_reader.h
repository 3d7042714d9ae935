// A small reader of JSON text for the tests of the simulator's output:
// enough to take one trace line or the summary apart. Numbers keep their
// text, so a test can read them back in the precision it needs.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::test {

// Turns a text into a tree of JsonValue in one pass from left to right. Read makes a reader and
// calls Value, which picks the kind from the first character and calls itself for items and
// members. They share one position, at_, which moves forward and is not set back after a failure,
// so a false ends the whole reading and the caller gets a complete tree or nothing. Afterwards
// Find looks up a member by name and As converts a number's kept text.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's text, or a string's characters
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in the order written

  // Searches in order, so of two members with the same name the first one written is found; a
  // value that is not an object has no members and gives nullptr.
  const JsonValue* Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
      if (name == key) return &value;
    }
    return nullptr;
  }
  template <class Number>
  std::optional<Number> As() const {
    Number n{};
    if (kind != Kind::Number) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must fit the type asked for: As<int> on 2.5 stops at the point and gives
    // nothing, while As<double> takes it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
  }
};

class JsonReader {
 public:
  // The value the text holds, or nothing when it is not exactly one JSON value.
  static std::optional<JsonValue> Read(std::string_view text) {
    JsonReader reader(text);
    JsonValue value;
    if (!reader.Value(value)) return std::nullopt;
    reader.SkipBlanks();
    // For the text "1 2" the first value reads well, but the 2 is left over and the text is
    // refused.
    if (reader.at_ != text.size()) return std::nullopt;
    return value;
  }

 private:
  explicit JsonReader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                                  text_[at_] == '\t')) {
      ++at_;
    }
  }
  bool Take(char ch) {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ch) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < text_.size() && text_[at_] != '"') {
      char ch = text_[at_++];
      if (static_cast<unsigned char>(ch) < 32) return false;
      if (ch == '\\') {
        if (at_ >= text_.size()) return false;
        const char escape = text_[at_++];
        if (escape == 'u') {
          unsigned code = 0;
          if (at_ + 4 > text_.size()) return false;
          const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
          if (error != std::errc() || end != text_.data() + at_ + 4 || code > 255) return false;
          at_ += 4;
          ch = static_cast<char>(code);
        } else if (escape == '"' || escape == '\\' || escape == '/') {
          ch = escape;
        } else {
          return false;
        }
      }
      out += ch;
    }
    return Take('"');
  }

  bool Number(std::string& out) {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos) {
      ++at_;
    }
    // The loop above is only a rough sieve: 1-2 passes it, then the conversion stops at the minus
    // and the end check refuses it.
    out = std::string(text_.substr(start, at_ - start));
    double check{};
    const auto [end, error] = std::from_chars(out.data(), out.data() + out.size(), check);
    return !out.empty() && error == std::errc() && end == out.data() + out.size();
  }

  bool Value(JsonValue& v) {
    SkipBlanks();
    if (at_ >= text_.size()) return false;
    const char ch = text_[at_];
    if (ch == '{') {
      v.kind = JsonValue::Kind::Object;
      ++at_;
      if (Take('}')) return true;
      do {
        std::string key;
        JsonValue member;
        SkipBlanks();
        if (!String(key) || !Take(':') || !Value(member)) return false;
        v.members.emplace_back(std::move(key), std::move(member));
      } while (Take(','));
      return Take('}');
    }
    if (ch == '[') {
      v.kind = JsonValue::Kind::Array;
      ++at_;
      if (Take(']')) return true;
      do {
        JsonValue item;
        // Runs again after a comma, so [1,] fails: Value meets the bracket, and Number collects no
        // characters.
        if (!Value(item)) return false;
        v.items.push_back(std::move(item));
      } while (Take(','));
      return Take(']');
    }
    if (ch == '"') {
      v.kind = JsonValue::Kind::String;
      return String(v.text);
    }
    // null sets nothing, so v must come in fresh with its default kind; false below leans on the
    // default boolean in the same way.
    if (Word("null")) return true;
    if (Word("true")) {
      v.kind = JsonValue::Kind::Bool;
      v.boolean = true;
      return true;
    }
    if (Word("false")) {
      v.kind = JsonValue::Kind::Bool;
      return true;
    }
    v.kind = JsonValue::Kind::Number;
    return Number(v.text);
  }

  // Borrowed from the caller of Read; the tree holds copies and may outlive it.
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace korvex::test
