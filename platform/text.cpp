// Leading-number reading, number texts and small text helpers.
#include "platform/text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/app_error.h"

namespace platform {

namespace {

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads "&H..." or "&O..." digits (after the prefix) as 16-bit or 32-bit two's complement.
double RadixValue(std::string_view digits, int radix) {
  uint64_t value = 0;
  int count = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (radix == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    } else {
      break;
    }
    if (d >= radix) break;
    value = value * radix + d;
    ++count;
    if (value > 0xFFFFFFFFull) return 0;  // too many digits for any whole-number type
  }
  if (count == 0) return 0;
  const bool fits16 = radix == 16 ? count <= 4 : value <= 0xFFFF;
  if (fits16) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

double Val(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) compact.push_back(c);
  }
  if (compact.size() >= 2 && compact[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(compact[1])));
    if (kind == 'H') return RadixValue(std::string_view(compact).substr(2), 16);
    if (kind == 'O') return RadixValue(std::string_view(compact).substr(2), 8);
    return 0;
  }

  // Copy the longest prefix that forms a decimal number, then convert it.
  std::string number;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
      number.push_back(compact[i++]);
    }
    return i > start;
  };
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
    number.push_back(compact[i++]);
  bool any = digits();
  if (i < compact.size() && compact[i] == '.') {
    number.push_back(compact[i++]);
    any = digits() || any;
  }
  if (!any) return 0;
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    const std::size_t mark = i;
    const std::size_t kept = number.size();
    number.push_back('e');
    ++i;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
      number.push_back(compact[i++]);
    if (!digits()) {
      number.resize(kept);
      i = mark;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

double StrictNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string_view::npos) throw AppError(ErrorNumber::TypeMismatch);
  const std::string_view body = text.substr(first, last - first + 1);
  std::string number;
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) {
      number.push_back(body[i++]);
    }
    return i > start;
  };
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) number.push_back(body[i++]);
  bool any = digits();
  if (i < body.size() && body[i] == '.') {
    number.push_back(body[i++]);
    any = digits() || any;
  }
  if (any && i < body.size() && std::strchr("EeDd", body[i]) != nullptr) {
    number.push_back('e');
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) number.push_back(body[i++]);
    any = digits();
  }
  if (!any || i != body.size()) throw AppError(ErrorNumber::TypeMismatch);
  return std::strtod(number.c_str(), nullptr);
}

std::string Str(int64_t value) {
  std::string text = std::to_string(value);
  return value < 0 ? text : " " + text;
}

std::string Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Split(std::string_view text, char delimiter, std::size_t limit) {
  std::vector<std::string> parts;
  if (text.empty() || limit == 0) return parts;
  std::size_t start = 0;
  while (parts.size() + 1 < limit) {
    const std::size_t end = text.find(delimiter, start);
    if (end == std::string_view::npos) break;
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
