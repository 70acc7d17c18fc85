#pragma once

// The words of one page of a PDF with their boxes, as pdftotext's -bbox reads them: where a reader
// sees each word and how tall it is drawn. Empty when pdftotext is missing or fails.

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

}  // namespace zyl::testing
