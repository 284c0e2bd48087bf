// Splitting kidstool's arguments.
#include "tests/tools/kidstool/kidstool_args.h"

#include <cstdio>
#include <cstdlib>

// Splits the command line once into bare paths and named option values, which the lookups then
// read without touching argv again. Parse adds to an option's list on each repeat, and Text and
// Number read the end of that list, so the last one given wins. An argument taken as a value is
// not checked for dashes, so "--pitch -3" works. Bad input ends the process through UsageError.
KidsArgs KidsArgs::Parse(int argc, char** argv, int first,
                         const std::map<std::string_view, int>& arity) {
  KidsArgs args;
  for (int i = first; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      args.Paths.emplace_back(arg);
      continue;
    }
    const std::string name(arg.substr(2));
    const auto given = arity.find(name);
    const int values = given == arity.end() ? 1 : given->second;
    std::vector<std::string>& option = args.Options[name];
    if (values == 0) option.emplace_back("1");
    if (i + values >= argc) UsageError("--" + name + " needs a value");
    for (int v = 0; v < values; ++v) option.emplace_back(argv[++i]);
  }
  return args;
}

std::string KidsArgs::Text(std::string_view name, const std::string& def) const {
  const auto found = Options.find(name);
  return found == Options.end() ? def : found->second.back();
}

double KidsArgs::Number(std::string_view name, double def) const {
  const auto found = Options.find(name);
  if (found == Options.end()) return def;
  char* end = nullptr;
  const double value = std::strtod(found->second.back().c_str(), &end);
  // The first test catches text with no leading number, including an empty value; the second
  // catches leftovers, as in "12x".
  if (end == found->second.back().c_str() || *end != '\0') {
    UsageError("--" + std::string(name) + " is no number");
  }
  return value;
}

void UsageError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(2);
}
