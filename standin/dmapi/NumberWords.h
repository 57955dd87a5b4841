// Spoken numbers: the words of a number (Japanese 二千二十四, English "two thousand twenty four",
// or digits said one by one) and their value as digits.
#pragma once

#include <string>
#include <vector>

namespace standin {

// Formats the words of one spoken number (spellings in code page 932 or 1252) as digits.
// Words that are not number words are skipped.
std::string formatNumber(const std::vector<std::string>& words);

// The formatted form of a word that has one (句点 gives 。, "period" gives "."), or empty.
std::string formattedWord(const std::string& spelling);

}  // namespace standin
