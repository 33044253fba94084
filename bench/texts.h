// The texts that both benchmark programs substitute in, and the plain loop
// they measure the library against: the Google Benchmark program on the build
// machine and the harness for the 32-bit Windows DLL run the same inputs.
#ifndef NEROVANE_VERSION_BENCH_TEXTS_H
#define NEROVANE_VERSION_BENCH_TEXTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "literal_texts.h"
#include "version/version.h"

namespace bench {

inline const std::string kPlaceholder = "APP_NAME";
inline const std::string kName = "Nerovane";

// What a caller would write without the library: find, replace, and search on
// behind the replacement.
inline std::string replacePlainlyWith(const std::string& text,
                                      const std::string& placeholder,
                                      const std::string& name) {
  std::string result = text;
  for (auto position = result.find(placeholder); position != std::string::npos;
       position = result.find(placeholder, position + name.size())) {
    result.replace(position, placeholder.size(), name);
  }
  return result;
}

// The plain loop for a replacement of another length: find, append the text
// before the occurrence and the replacement to a new string, and search on
// behind the occurrence. Replaced in place, every occurrence would move the
// rest of the text, which costs quadratic time once the lengths differ.
inline std::string replacePlainlyByAppending(const std::string& text,
                                             const std::string& placeholder,
                                             const std::string& name) {
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (auto position = text.find(placeholder); position != std::string::npos;
       position = text.find(placeholder, from)) {
    result.append(text, from, position - from).append(name);
    from = position + placeholder.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

// The plain loop with the placeholder and the name made once.
inline std::string replacePlainly(const std::string& text) {
  return replacePlainlyWith(text, kPlaceholder, kName);
}

// The plain loop with the pieces that the library makes on every call: the
// placeholder, and a copy of the name from the shared record.
inline std::string replacePlainlyPerCall(const std::string& text) {
  const std::string placeholder("APP_NAME");
  const std::string name = version::getAppName();
  return replacePlainlyWith(text, placeholder, name);
}

// The appending loop with the pieces made on every call, as a caller writes
// it for a label or a message: the placeholder, and a copy of the name from
// the shared record.
inline std::string replaceByAppendingPerCall(const std::string& text) {
  const std::string placeholder("APP_NAME");
  const std::string name = version::getAppName();
  return replacePlainlyByAppending(text, placeholder, name);
}

// The loop that copies first: the whole text copied at once, by the C
// library's memcpy, then each placeholder found in the copy and overwritten
// in place by the name of the same length.
inline std::string replaceInCopy(const std::string& text) {
  std::string result(text);
  for (auto position = result.find(kPlaceholder); position != std::string::npos;
       position = result.find(kPlaceholder, position + kName.size())) {
    kName.copy(&result[position], kName.size());
  }
  return result;
}

// A text of exactly `size` bytes made by repeating `unit`.
inline std::string repeated(const std::string& unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

inline const std::string kProse =
    "Every module of the desktop application asks which application it "
    "belongs to and which version it is. The answer is short, exact and "
    "always the same, so the question should cost next to nothing. ";

// English prose as user documentation reads: sentences and labels that begin
// with capitals, a capital A about every 115 bytes.
inline const std::string kEnglishProse =
    "After you install the application, it opens the last project you "
    "worked on, and your settings are kept from the version before. The "
    "toolbar holds the commands you use most. Are you missing one? Add it "
    "from the menu, or press the key that the menu shows beside it. When a "
    "file changes outside the application, a message asks whether to load "
    "it again. About once a week the application looks for a newer version "
    "and tells you when one is ready to install. ";

// Labels of buttons, menus and messages that begin with a capital A, with
// none, one or two placeholders.
inline const std::vector<std::string> kLabelsBeginningWithA = {
    "About APP_NAME",
    "Apply",
    "All files (*.*)",
    "Add to favourites",
    "Advanced settings",
    "Allow APP_NAME to check for updates",
    "Appearance",
    "Are you sure you want to quit APP_NAME?",
    "Always open links in APP_NAME",
    "Align to grid",
    "Arrange all windows",
    "Attach the log file to the report",
    "APP_NAME could not save the file. APP_NAME will try again.",
    "Auto-save",
    "Ask before closing a window with unsaved changes",
};

// `filler` repeated, with a placeholder every `spacing` bytes.
inline std::string withPlaceholderEvery(std::size_t spacing,
                                        const std::string& filler) {
  return repeated(filler, spacing - kPlaceholder.size()) + kPlaceholder;
}

// A text of `size` bytes of `filler` with `count` placeholders spread evenly
// over it, as user-interface texts hold them.
inline std::string withPlaceholders(const std::string& filler, std::size_t size,
                                    std::size_t count) {
  std::string text = repeated(filler, size);
  const std::size_t gap = (size - count * kPlaceholder.size()) / (count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    text.replace(gap * (i + 1) + kPlaceholder.size() * i, kPlaceholder.size(),
                 kPlaceholder);
  }
  return text;
}

// A page of help text.
inline std::string helpText() { return withPlaceholders(kProse, 4 << 10, 6); }

// A page of English help text, with capitals.
inline std::string englishHelpText() {
  return withPlaceholders(kEnglishProse, 4 << 10, 6);
}

// The labels that begin with A, one after another, a line each.
inline std::string labelLines() {
  std::string lines;
  for (const std::string& label : kLabelsBeginningWithA) lines += label + "\n";
  return lines;
}

struct Size {
  const char* name;
  std::size_t bytes;
};

inline const Size kFourKiB = {"4KiB", 4 << 10};
inline const std::vector<Size> kSizes = {
    {"64B", 64}, kFourKiB, {"1MiB", 1 << 20}, {"16MiB", 16 << 20}};

// A unit repeated to each of `sizes`.
struct RepeatedText {
  const char* name;
  std::string unit;
  std::vector<Size> sizes;
};

// Prose with a placeholder every KiB, and the densest text of placeholders in
// prose, one every 16 bytes.
inline std::string onePerKiB() { return withPlaceholderEvery(1024, kProse); }
inline const std::string kOnePer16B = "APP_NAME, again ";

inline std::vector<RepeatedText> repeatedTexts() {
  std::string withZeroBytes = withPlaceholderEvery(256, kProse);
  for (std::size_t i = 5; i < withZeroBytes.size() - kPlaceholder.size();
       i += 7) {
    withZeroBytes[i] = '\0';
  }
  std::vector<Size> upTo64MiB = kSizes;
  upTo64MiB.push_back({"64MiB", 64 << 20});
  std::vector<Size> withFourMiB = kSizes;
  withFourMiB.insert(withFourMiB.end() - 1, {"4MiB", 4 << 20});
  return {
      {"prose", kProse, kSizes},
      {"one_per_KiB", onePerKiB(), withFourMiB},
      {"one_per_16B", kOnePer16B, kSizes},
      {"only_placeholders", kPlaceholder, kSizes},
      {"near_misses",
       "APP_NAM APP_ app_name App_Name APP NAME AAAAAAAAAAAAAAAAAAAAAP_NAME ",
       kSizes},
      {"zero_bytes", withZeroBytes, kSizes},
      // Identifiers and file names: an underscore every few bytes, each a
      // candidate for the placeholder's underscore.
      {"snake_case",
       withPlaceholderEvery(4 << 10, "open_file_name_of_the_current_user "),
       kSizes},
      {"rule_lines", std::string(72, '_') + "\n", kSizes},
      {"only_underscores", "_", upTo64MiB},
      // No placeholder, but its bytes in a repeating unit that a search
      // hill-climbed to: it cost the finder that moved its anchor most.
      {"adversarial_periodic", "MPMAEPN__NPA", kSizes},
      // English with capitals: a capital A at the start of many sentences
      // and labels, and a page of help with a few placeholders.
      {"english_prose", kEnglishProse, withFourMiB},
      {"english_help", englishHelpText(), {kFourKiB}},
      {"labels_beginning_with_a", labelLines(), kSizes},
      // Code, settings and JSON full of upper-case names, many of them
      // beginning with APP_: the placeholder's bytes, and pairs of them at
      // its offsets, stand everywhere.
      {"upper_case_code", kUpperCaseCode, {kFourKiB, {"256KiB", 256 << 10}}},
      {"config_keys", kConfigKeys, {kFourKiB}},
      {"upper_case_json", kUpperCaseJson, {kFourKiB}},
  };
}

// Replacements shorter and longer than the placeholder, which take the
// routine's path for other lengths.
inline const std::string kShorterName = "Nv";
inline const std::string kLongerName = "Nerovane Desktop Workshop";

// The texts on which the replacements of other lengths are measured, from
// 4 KiB up.
inline std::vector<RepeatedText> otherLengthTexts() {
  const std::vector<Size> sizes = {kFourKiB, {"1MiB", 1 << 20}};
  return {{"one_per_KiB", onePerKiB(), sizes},
          {"english_help", englishHelpText(), sizes},
          {"one_per_16B", kOnePer16B, sizes}};
}

// The name of a row of a replacement of another length.
inline std::string otherLengthRowName(const char* text,
                                      const std::string& replacement) {
  return std::string(text) + " to \"" + replacement + "\"";
}

// A user-interface text: a label, a message or a title.
struct UiText {
  std::string name;
  std::string text;
};

// Texts of 16 to 256 bytes with none, one and two placeholders.
inline std::vector<UiText> uiTexts() {
  std::vector<UiText> texts;
  for (std::size_t size : {16, 32, 64, 128, 256}) {
    for (std::size_t count : {0, 1, 2}) {
      texts.push_back({std::to_string(size) + "B, " + std::to_string(count) +
                           " placeholder" + (count == 1 ? "" : "s"),
                       withPlaceholders(kProse, size, count)});
    }
  }
  return texts;
}

}  // namespace bench

#endif  // NEROVANE_VERSION_BENCH_TEXTS_H
