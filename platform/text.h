// Text helpers with the programs' number-reading and number-writing rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The leading number of a text, 0 when there is none. Blanks, tabs and line breaks anywhere
// are skipped; a sign, digits, a decimal point and an exponent (E or D) are read, as are
// "&H" hexadecimal and "&O" octal numbers (up to four digits as a 16-bit value, up to eight
// as a 32-bit value, so "&HFFFF" is -1). Reading stops at the first other character.
double Val(std::string_view text);

// The number that the whole text is, blanks around it allowed: a sign, digits with a decimal
// point, an exponent (E or D). Any other text, an empty one included, is "Type mismatch".
double StrictNumber(std::string_view text);

// A whole number as decimal text with one blank in front when it is not negative (" 2", "-2").
std::string Str(int64_t value);

// The text without blanks at either end.
std::string Trim(std::string_view text);

// The parts of a text between its delimiters: an empty text has no parts, and a delimiter at the
// end leaves an empty last part ("a;" gives "a" and ""). At most `limit` parts: the last keeps
// any further delimiters.
std::vector<std::string> Split(std::string_view text, char delimiter,
                               std::size_t limit = std::string_view::npos);

// Case-insensitive comparison of two texts (ASCII letters).
bool EqualNoCase(std::string_view a, std::string_view b);
// The text with its ASCII letters in small letters: the key of a name compared without regard
// to case.
std::string LowerCase(std::string text);

// A number written with a digit pattern such as "00.00", "0.00", "0.0###" or "0.00#": each "0"
// before the point is a digit always written, each "0" after it a decimal always written and
// each "#" after the "0"s a decimal written only when it is not a trailing zero. The value is
// taken at 15 significant digits and rounded, halves away from zero, to the pattern's last
// decimal. The decimal separator is always ".".
std::string FormatNumber(double value, std::string_view pattern);

// The shortest text of a 32-bit float: at most 7 significant digits, no leading zero before the
// point (".5", "-.25"), no trailing point; very large or small values as "1.234568E+07".
std::string ShortestFloatText(float value);

}  // namespace platform
