/*
 * Turns the words of a spoken number into decimal digits, and punctuation words into their
 * symbols, using two lookup tables built once on first use. Each UTF-8 spelling is converted to
 * code pages 932 and 1252 and stored under every form that converts cleanly, so callers pass words
 * already in the engine's code page. formatNumber walks the words left to right, keeping a running
 * total, the section since the last scale word, and the number currently being spoken.
 */
#include "NumberWords.h"

#include <windows.h>

#include <map>
#include <mutex>

namespace standin {
namespace {

// Digit values follow one another as the digits of one number. Add values are added to the current
// number. Multiply values multiply the number before them into the section. Scale values close the
// section and multiply it into the total.
enum class Kind { Digit, Add, Multiply, Scale };

struct NumberWord {
  Kind kind;
  long long value;
};

// Converts a UTF-8 literal to the given code page through UTF-16. Passing -1 makes both counts
// include the terminating null, so narrow ends in a null. Any failure gives an empty string, which
// the table builders skip.
std::string from(const char* utf8, UINT codePage) {
  wchar_t wide[64];
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 64);
  char narrow[128];
  int m = n > 0 ? WideCharToMultiByte(codePage, 0, wide, n, narrow, sizeof narrow, nullptr, nullptr)
                : 0;
  return m > 0 ? std::string(narrow) : std::string();
}

struct Tables {
  std::map<std::string, NumberWord> numbers;
  std::map<std::string, std::string> formatted;
};

const Tables& tables() {
  static Tables t;
  static std::once_flag once;
  std::call_once(once, [] {
    struct Entry {
      const char* spelling;  // UTF-8
      Kind kind;
      long long value;
    };
    // Japanese numerals: 十 百 千 multiply the digit before them, 万 億 scale what came before.
    // English: tens and teens add, "hundred" multiplies, "thousand" and "million" scale.
    static const Entry kEntries[] = {
        {"〇", Kind::Digit, 0},  {"零", Kind::Digit, 0},  {"一", Kind::Digit, 1},
        {"二", Kind::Digit, 2},  {"三", Kind::Digit, 3},  {"四", Kind::Digit, 4},
        {"五", Kind::Digit, 5},  {"六", Kind::Digit, 6},  {"七", Kind::Digit, 7},
        {"八", Kind::Digit, 8},  {"九", Kind::Digit, 9},  {"十", Kind::Multiply, 10},
        {"百", Kind::Multiply, 100}, {"千", Kind::Multiply, 1000}, {"万", Kind::Scale, 10000},
        {"億", Kind::Scale, 100000000},
        {"0", Kind::Digit, 0}, {"1", Kind::Digit, 1}, {"2", Kind::Digit, 2}, {"3", Kind::Digit, 3},
        {"4", Kind::Digit, 4}, {"5", Kind::Digit, 5}, {"6", Kind::Digit, 6}, {"7", Kind::Digit, 7},
        {"8", Kind::Digit, 8}, {"9", Kind::Digit, 9},
        {"zero", Kind::Digit, 0}, {"one", Kind::Digit, 1}, {"two", Kind::Digit, 2},
        {"three", Kind::Digit, 3}, {"four", Kind::Digit, 4}, {"five", Kind::Digit, 5},
        {"six", Kind::Digit, 6}, {"seven", Kind::Digit, 7}, {"eight", Kind::Digit, 8},
        {"nine", Kind::Digit, 9}, {"ten", Kind::Add, 10}, {"eleven", Kind::Add, 11},
        {"twelve", Kind::Add, 12}, {"thirteen", Kind::Add, 13}, {"fifteen", Kind::Add, 15},
        {"twenty", Kind::Add, 20}, {"thirty", Kind::Add, 30}, {"forty", Kind::Add, 40},
        {"fifty", Kind::Add, 50}, {"sixty", Kind::Add, 60}, {"seventy", Kind::Add, 70},
        {"eighty", Kind::Add, 80}, {"ninety", Kind::Add, 90}, {"hundred", Kind::Multiply, 100},
        {"thousand", Kind::Scale, 1000}, {"million", Kind::Scale, 1000000},
    };
    for (const Entry& e : kEntries) {
      for (UINT cp : {932u, 1252u}) {
        std::string key = from(e.spelling, cp);
        // Characters a code page cannot hold come out as '?', so Japanese spellings are stored
        // only under 932. English spellings convert the same in both pages, and the second store
        // just writes equal values again.
        if (!key.empty() && key.find('?') == std::string::npos) t.numbers[key] = {e.kind, e.value};
      }
    }
    static const char* const kFormatted[][2] = {
        {"句点", "。"}, {"読点", "、"}, {"改行", "\r\n"}, {"かぎかっこ", "「"},
        {"かぎかっことじ", "」"}, {"period", "."}, {"comma", ","}, {"new-line", "\r\n"},
        {"question-mark", "?"}};
    for (const auto& f : kFormatted) {
      for (UINT cp : {932u, 1252u}) {
        std::string key = from(f[0], cp);
        std::string value = from(f[1], cp);
        if (!key.empty() && key.find('?') == std::string::npos) t.formatted[key] = value;
      }
    }
  });
  return t;
}

}  // namespace

std::string formatNumber(const std::vector<std::string>& words) {
  const Tables& t = tables();
  // current is -1 while no number is being spoken. That is why a Multiply word with nothing before
  // it counts as one (十 alone is 10), and an Add word starts from zero.
  long long total = 0, section = 0, current = -1;
  Kind last = Kind::Scale;
  bool any = false;
  for (const std::string& w : words) {
    auto it = t.numbers.find(w);
    if (it == t.numbers.end()) continue;
    any = true;
    const NumberWord& n = it->second;
    switch (n.kind) {
      case Kind::Digit:
        // Digits said one after another are the digits of one number (二〇二四 is 2024).
        current = (current >= 0 && last == Kind::Digit) ? current * 10 + n.value
                                                        : (current >= 0 ? current : 0) + n.value;
        break;
      case Kind::Add: current = (current >= 0 ? current : 0) + n.value; break;
      case Kind::Multiply:
        section += (current >= 0 ? current : 1) * n.value;
        current = -1;
        break;
      case Kind::Scale:
        section += current >= 0 ? current : 0;
        // A scale word with no section before it counts as one, so 万 alone gives 10000. Example:
        // "two thousand twenty four" gives section 2 and total 2000; then twenty and four add to
        // current 24, giving 2024.
        total += (section == 0 ? 1 : section) * n.value;
        section = 0;
        current = -1;
        break;
    }
    last = n.kind;
  }
  // A list with no number word in it, the empty list included, gives an empty string rather than
  // 0.
  if (!any) return std::string();
  return std::to_string(total + section + (current >= 0 ? current : 0));
}

std::string formattedWord(const std::string& spelling) {
  const Tables& t = tables();
  auto it = t.formatted.find(spelling);
  return it == t.formatted.end() ? std::string() : it->second;
}

}  // namespace standin
