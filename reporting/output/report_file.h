#pragma once

// A generated report kept on disk: the saved-report file and the page pictures.
//
// The saved-report file (little-endian, no padding) starts with the mark "ZYLRPT" and a version
// byte, then the creation language and language (one byte each), width and height in inches
// (IEEE-754 doubles: the old 80-bit floats are not portable) and the background colour; then one
// record per visible element, page by page in the order the elements were added, and an end
// record (type byte 0xFF). Texts are a signed 32-bit byte count and that many bytes of UTF-8.
// A picture value carries its length explicitly (a 32-bit count before its bytes), whatever its
// format. Reading bounds every count by what the file still holds; a file without the mark, with
// a count beyond its end, an unknown record type, bytes after the end record, or no end record
// (a file cut short) is refused as a whole and the report is left empty.
//
// Page pictures: one PNG file per page named stem + "_" + page index + ".PNG"; read back in the
// order of that index (page 10 after page 9), each page as one picture element over the page.
// Stems only of [A-Za-z0-9_-].

#include <string>
#include <vector>

namespace zyl {

class O_CustomReport;

// Writes the report's visible elements. Throws std::system_error when the file cannot be written.
void Save_Report(const O_CustomReport& report, const std::string& file_name);

// Reads a saved-report file into the report's pages (its old pages released first); the first page
// becomes current. False, with the reason in `error` (in English), when the file cannot be read or
// is not a whole saved report; the report then has no pages.
bool Load_Report(O_CustomReport& report, const std::string& file_name, std::string& error);

// The page pictures as PNG files in the folder under the stem; answers the files written. Throws
// std::system_error when one cannot be written, std::invalid_argument for a stem of other characters.
std::vector<std::string> Save_Report_As_Images(const O_CustomReport& report, const std::string& folder,
                                               const std::string& stem);

// The page pictures of the stem in the folder, in page order, as the report's pages (its old pages
// released first). The number of pages read; 0 when there are none (or the stem is refused).
int Load_Report_From_Images(O_CustomReport& report, const std::string& folder, const std::string& stem);

}  // namespace zyl
