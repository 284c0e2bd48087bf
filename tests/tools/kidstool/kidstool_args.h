// The arguments of one kidstool run: paths in order and "--name value" options.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct KidsArgs {
  std::vector<std::string> Paths;
  std::map<std::string, std::vector<std::string>, std::less<>> Options;  // each value given

  // Splits argv[first..]; an option takes the next argument as its value, unless `arity` gives
  // it another number of values (0 for a flag).
  static KidsArgs Parse(int argc, char** argv, int first,
                        const std::map<std::string_view, int>& arity = {});

  bool Has(std::string_view name) const { return Options.contains(name); }
  // The option's last value, or def.
  std::string Text(std::string_view name, const std::string& def = "") const;
  // The option's last value as a number, or def; a value that is no number ends the tool.
  double Number(std::string_view name, double def) const;
};

// Writes the text to standard error and ends the tool with status 2.
[[noreturn]] void UsageError(const std::string& text);
