// Leading-number reading, number texts and small text helpers.
#include "platform/text.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <utility>
#include "platform/app_error.h"

namespace platform {

namespace {

// The C library's number conversions follow LC_NUMERIC, which a window program takes from the
// user's settings: under a comma locale "0.5" would read as 0 and print as "0,5". Conversions
// made while this lives follow the C locale, whatever the program's.
class CNumbers {
 public:
  // uselocale changes the calling thread's locale only, so other threads keep theirs. The object
  // must end on the thread that made it, and nested ones in reverse order, for the right locale to
  // come back.
  CNumbers() : previous_(uselocale(CLocale())) {}
  ~CNumbers() { uselocale(previous_); }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  static locale_t CLocale() {
    // Made once and kept for the life of the process, so a conversion costs only the two switches.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
  }
  locale_t previous_;
};

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads "&H..." or "&O..." digits (after the prefix) as 16-bit or 32-bit two's complement.
double RadixValue(std::string_view digits, int radix) {
  // Kept in 64 bits so the range check in the loop sees a value past 32 bits before it can wrap.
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
  // Hex digits choose the width by their count, leading zeros included, and octal digits by their
  // value. "FFFF" gives -1 but "0FFFF" gives 65535; octal "177777" gives -1 and "200000" gives
  // 65536.
  const bool fits16 = radix == 16 ? count <= 4 : value <= 0xFFFF;
  if (fits16) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

double Val(std::string_view text) {
  // Blanks are dropped everywhere, not just at the ends, so "1 2 3" reads as 123.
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
  // The number is picked out by hand because strtod alone would also take "inf", "nan" and "0x10",
  // and would not know D as an exponent mark. Here "0x10" stops at the x and gives 0.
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
    // digits() stands first so that it runs even when integer digits were found; the other way
    // round, "1.5" would lose its 5. One digit on either side of the point is enough: "5." and
    // ".5" both count.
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
    // A mark with no digits after it is not an exponent: the text is cut back to what stood before
    // it, so "2E+" reads as 2.
    if (!digits()) {
      number.resize(kept);
      i = mark;
    }
  }
  const CNumbers c_numbers;
  return std::strtod(number.c_str(), nullptr);
}

double StrictNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  // Once one character that is no blank is found, last is valid too, so the substr below needs no
  // check of its own.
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
    // Replaces the earlier result: unlike in Val, a mark without digits spoils the whole number,
    // so "2E" throws.
    any = digits();
  }
  // Everything between the outer blanks must have been used. "12abc", "1 2" and "&H10" all throw,
  // where Val would give 12, 12 and 16.
  if (!any || i != body.size()) throw AppError(ErrorNumber::TypeMismatch);
  const CNumbers c_numbers;
  return std::strtod(number.c_str(), nullptr);
}

std::string Str(int64_t value) {
  std::string text = std::to_string(value);
  // The space holds the place of the sign: 5 gives " 5" and -5 gives "-5".
  return value < 0 ? text : " " + text;
}

std::string Trim(std::string_view text) {
  // Only spaces are trimmed; tabs and line ends stay.
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Split(std::string_view text, char delimiter, std::size_t limit) {
  std::vector<std::string> parts;
  if (text.empty() || limit == 0) return parts;
  std::size_t start = 0;
  // One part is kept back for the rest of the text, delimiters included: "a,b,c" with limit 2
  // gives "a" and "b,c", and limit 1 gives the text whole. Empty parts are kept, so "a,,b" has
  // three.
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
    // tolower is defined only for unsigned char values and EOF, so a char that may be negative is
    // cast first. Bytes are compared singly, so letters of several bytes are not folded.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

namespace {

// The decimal digits of |value| rounded, halves away from zero, to `decimals` places after the
// point, from its 15-significant-digit text: the integer digits (at least "0") and exactly
// `decimals` fraction digits.
std::pair<std::string, std::string> RoundedDigits(double value, int decimals) {
  char buffer[64];
  {
    const CNumbers c_numbers;
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  }
  // buffer: d.dddddddddddddde[+-]xx
  std::string mantissa;
  mantissa.push_back(buffer[0]);
  mantissa.append(buffer + 2, 14);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // Digits placed so that digit k has the weight 10^(exponent - k).
  const int int_count = exponent + 1;  // digits before the point (may be <= 0)
  std::string whole;
  std::string fraction;
  for (int k = 0; k < static_cast<int>(mantissa.size()); ++k) {
    const int place = int_count - k;  // > 0: integer digit
    if (place > 0) {
      whole.push_back(mantissa[k]);
    } else {
      const int index = -place;  // 0-based place after the point
      // Fills the zeros between the point and the first digit of a small value: 0.05 has int_count
      // -1, so its 5 gets index 1 and the fraction starts "05".
      if (static_cast<int>(fraction.size()) < index) fraction.append(index - fraction.size(), '0');
      fraction.push_back(mantissa[k]);
    }
  }
  // Beyond 15 integer digits the rest are zeros: 1e20 needs 21 digits, so six are added.
  if (int_count > static_cast<int>(mantissa.size())) whole.append(int_count - mantissa.size(), '0');
  if (whole.empty()) whole = "0";
  // Decided before resize drops the deciding digit. Working from the decimal text makes 2.675
  // round to 2.68 at two places, although the stored double lies slightly below the half.
  const bool round_up = static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  if (round_up) {
    // Joined so that a carry can cross the point. 9.995 at two places gives "999", which turns to
    // "000" and gains a leading 1.
    std::string all = whole + fraction;
    int k = static_cast<int>(all.size()) - 1;
    while (k >= 0 && all[k] == '9') all[k--] = '0';
    if (k < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[k];
    }
    // Split by counting from the end, which stays right when the carry added a digit: "1000"
    // becomes "10" and "00".
    whole = all.substr(0, all.size() - decimals);
    fraction = all.substr(all.size() - decimals);
  }
  return {whole, fraction};
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  const std::string_view int_part = pattern.substr(0, point);
  const std::string_view frac_part =
      point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  // Each '0' is a place that must be shown; other characters after the point are places shown only
  // when needed. "0.0##" thus asks for one to three decimals, and 1.5 prints as "1.5".
  const int min_int = static_cast<int>(std::count(int_part.begin(), int_part.end(), '0'));
  const int min_dec = static_cast<int>(std::count(frac_part.begin(), frac_part.end(), '0'));
  const int max_dec = static_cast<int>(frac_part.size());

  auto [whole, fraction] = RoundedDigits(value, max_dec);
  while (static_cast<int>(fraction.size()) > min_dec && fraction.back() == '0') fraction.pop_back();
  while (whole.size() > 1 && whole.front() == '0') whole.erase(whole.begin());
  // A pattern without '0' before the point leaves out a lone zero: 0.5 with "#.0" prints ".5".
  if (whole == "0" && min_int == 0) whole.clear();
  if (static_cast<int>(whole.size()) < min_int) whole.insert(0, min_int - whole.size(), '0');

  // The sign is judged on the rounded digits, so -0.04 with "0.0" prints "0.0" and not "-0.0".
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string text = value < 0 && !zero ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string ShortestFloatText(float value) {
  // Catches negative zero too, which printf would write as "-0".
  if (value == 0) return "0";
  char buffer[48];
  {
    const CNumbers c_numbers;
    // Seven significant digits; G turns to an exponent below 0.0001 and from 10000000 up, so
    // 12345678 becomes "1.234568E+07".
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  }
  std::string text = buffer;
  const std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : text.substr(e);
  // Zeros are dropped only after a point; those of "100" are part of the value.
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (!exponent.empty()) {
    // "E+07": sign and at least two digits, as the system writes it.
    const char sign = exponent[1];
    std::string digits = exponent.substr(2);
    while (digits.size() > 2 && digits.front() == '0') digits.erase(digits.begin());
    exponent = std::string("E") + sign + digits;
  } else if (mantissa.rfind("0.", 0) == 0) {
    mantissa.erase(0, 1);
  } else if (mantissa.rfind("-0.", 0) == 0) {
    // Starts after the minus, so "-0.5" becomes "-.5".
    mantissa.erase(1, 1);
  }
  return mantissa + exponent;
}

}  // namespace platform
