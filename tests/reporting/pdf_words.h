#pragma once

// The words of one page of a PDF with their boxes, as pdftotext's -bbox reads them: where a reader
// sees each word and how tall it is drawn. Empty when pdftotext is missing or fails. And the pairs
// of words drawn over each other: a header item laid on the page's decorations shows as such a pair.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zyl::testing {

struct T_Pdf_Word {
  double x0, y0, x1, y1;
  std::string text;
  double height() const { return y1 - y0; }
};

inline bool Have_Pdftotext() { return std::system("command -v pdftotext > /dev/null 2>&1") == 0; }

inline std::vector<T_Pdf_Word> Pdf_Words(const std::string& pdf, int page = 1) {
  std::vector<T_Pdf_Word> words;
  const std::string boxes = pdf + "." + std::to_string(page) + ".html";
  const std::string p = std::to_string(page);
  if (std::system(("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' '" + boxes + "'").c_str()) != 0) return words;
  std::ifstream read(boxes);
  const std::string html((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  const auto number_after = [&html](const char* key, std::size_t from) {
    const std::size_t at = html.find(key, from);
    return at == std::string::npos ? -1.0 : std::atof(html.c_str() + at + std::string(key).size());
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t open = html.find('>', at), close = html.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    words.push_back({number_after("xMin=\"", at), number_after("yMin=\"", at), number_after("xMax=\"", at),
                     number_after("yMax=\"", at), html.substr(open + 1, close - open - 1)});
  }
  return words;
}

// Each pair of words, one of them starting above `above_y`, whose boxes cross by more than a point
// both ways (boxes that merely touch are not drawn over each other).
inline std::vector<std::string> Overlapping_Words(const std::vector<T_Pdf_Word>& words, double above_y) {
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const T_Pdf_Word& a = words[i];
      const T_Pdf_Word& b = words[j];
      if (a.y0 > above_y && b.y0 > above_y) continue;
      const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      if (across > 1 && down > 1)
        pairs.push_back("\"" + a.text + "\" [" + std::to_string(a.x0) + "," + std::to_string(a.y0) + "," +
                        std::to_string(a.x1) + "," + std::to_string(a.y1) + "] over \"" + b.text + "\" [" +
                        std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," +
                        std::to_string(b.y1) + "]");
    }
  return pairs;
}

}  // namespace zyl::testing
