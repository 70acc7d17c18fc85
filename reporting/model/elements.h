#pragma once

// Rendered report elements: what a report item, a table column or a page decoration leaves on a
// page when the report is generated. An element is a plain object holding a rectangle in report
// pixels, an optional caption, an Arabic and a Latin value, a font and colours; it paints itself on
// any canvas in either reading direction, and gives its text for search and export.
//
// Ownership: an element never owns its parents (report, table, item, row); the page that holds it
// owns it (its `Element_List`), or the code that made it until it hands it over.
//
// Mirroring: pages are generated left to right in every language (a table never reverses its
// columns). A report remembers the language it was generated in: an element whose language reads in
// the other direction is mirrored, and the page of a report generated right to left is laid out
// from its right edge. Both together come to one rule, kept in `Mirrored`: an element of a report
// that reads right to left is mirrored within the full page width (`NetReportWidth`) and its left
// and right alignments of values that are not numbers swap. Every output (screen, page pictures,
// PDF, printer) places elements through `AdjustedRect`, so they all mirror alike.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/font_texts.h"
#include "foundation/dates.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/values.h"
#include "platform/ui/geometry.h"
#include "reporting/model/element_hooks.h"

namespace zyl {

namespace platform {
class Bitmap;
class Canvas;
}  // namespace platform

class O_Rep_Row_Info;
class Paint_Direction_Scope;
class O_Page_Store;

inline constexpr T_Color Element_Silver = 0xC0C0C0;
inline constexpr T_Color Element_Second_Line_Color = 0xCBFEFC;

// An element's caption: most elements (table cells) have none, so the texts are kept only once one
// is set; reading an unset caption gives empty texts.
class O_Element_Caption {
 public:
  const std::string& AText() const { return f_text ? f_text->AText() : Empty(); }
  const std::string& LText() const { return f_text ? f_text->LText() : Empty(); }
  const std::string& Get(T_Language language) const { return f_text ? f_text->Get(language) : Empty(); }
  void AText(std::string_view text) { Text().AText(text); }
  void LText(std::string_view text) { Text().LText(text); }
  void Assign(std::string_view atext, std::string_view ltext) {
    if (f_text == nullptr && atext.empty() && ltext.empty()) return;
    Text().Assign(atext, ltext);
  }
  void Assign(const O_Text& other) { Assign(other.AText(), other.LText()); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  O_Text& Text() {
    if (f_text == nullptr) f_text = std::make_unique<O_Text>();
    return *f_text;
  }
  std::unique_ptr<O_Text> f_text;
};

// An element's font. A report's elements use a few fonts (one per column and role), so elements
// share copies: a font equal to one of the last ones set is not copied again. Changing an element's
// font changes its own copy only.
class O_Element_Font {
 public:
  O_Element_Font();
  O_Element_Font& operator=(const platform::Font& font) {
    assign(font);
    return *this;
  }
  void assign(const platform::Font& font);
  operator const t_font&() const { return *f_font; }
  const std::string& name() const { return f_font->name(); }
  int size() const { return f_font->size(); }
  int height() const { return f_font->height(); }
  platform::Color color() const { return f_font->color(); }
  bool style(platform::FontStyle s) const { return f_font->style(s); }
  int styles() const { return f_font->styles(); }
  bool bold() const { return f_font->bold(); }
  bool italic() const { return f_font->italic(); }
  void set_size(int points) { Own().set_size(points); }
  void set_styles(int mask) { Own().set_styles(mask); }
  void set_color(platform::Color c) { Own().set_color(c); }
  void set_name(const std::string& name) { Own().set_name(name); }
  void set_height(int pixels) { Own().set_height(pixels); }

 private:
  friend class O_Page_Store;  // writes a page out and makes it again
  t_font& Own();
  std::shared_ptr<const t_font> f_font;
};

// The widths of texts by font, for one writing of a report's pages (while their elements, and so
// their fonts, live): a statement repeats its dates, names and amounts on every page, and measuring
// a text shapes it anew each time.
//
// Amounts and dates are mostly distinct texts, so each would be measured once anyway. In a font whose
// digits all advance alike and take part in no kerning with each other or with the separators of
// numbers and dates (checked once per font by measuring them), such a text is as wide as the same
// text with every digit a "0": it is looked up by that form, and "1,234.50" and "9,876.00" are
// measured once between them.
class Text_Width_Cache {
 public:
  int Width(platform::Canvas& canvas, const platform::Font& font, const std::string& text);

 private:
  int Measured(platform::Canvas& canvas, const platform::Font& font, const std::string& text);
  bool Digits_Interchangeable(platform::Canvas& canvas, const platform::Font& font);
  std::unordered_map<std::string, int> f_widths;
  std::unordered_map<const platform::Font*, bool> f_digits_alike;
  std::string f_key;
};

class O_Element : public O_Persistent {
 public:
  // Left, height, width, top: the rectangle is Left, Top, Left + Width, Top + Height.
  O_Element(int L, int H, int W, int T);
  ~O_Element() override;

  // The serial number: a process-wide counter, first value 1.
  std::uint32_t No() const { return F_No; }
  // The last serial number given (0 before the first element).
  static std::uint32_t Last_No();

  // Position on the page, report pixels; Right and Bottom are inclusive coordinates here (the
  // width is Right - Left + 1).
  platform::Rect ARect;
  // The report's left margin the element was moved by when the report took it. A column's element
  // is placed by its column (which knows nothing of the page's margins), so its place takes this
  // again; a table's ratio spreads the columns over the page inside the margin, not the margin.
  int Left_Shift = 0;
  T_Element_Type Element_Type = T_Element_Type::etElement;
  O_Element_Caption Caption;  // F_Cap
  int Cap_Width = 0;
  O_Value Arabic_Value{T_Data_Type::IS_TEXT};
  // The Arabic value when the element is single-valued, else its own Latin value.
  O_Value& Latin_Value();
  const O_Value& Latin_Value() const;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  O_Element_Font Font;
  std::uint8_t Border = 0;
  T_Element_Parent Element_Parent = T_Element_Parent::epNon;
  T_Logic Single_Value = LOGIC_TRUE;
  int Line_No = -1;
  T_Date_Format Date_Format = T_Date_Format{};
  T_Date_Type Date_Type = T_Date_Type::GREGORIAN;
  T_Logic Clear_On_Empty = LOGIC_FALSE;
  T_Logic Draw_With_Clear = LOGIC_FALSE;

  // Not owned.
  Element_Report_Hooks* Parent_Rep = nullptr;
  const Element_Table_Hooks* Parent_Table = nullptr;
  Element_Item_Hooks* Parent_Item = nullptr;
  Element_Item_Hooks* Second_Parent = nullptr;
  O_Rep_Row_Info* Row_Info = nullptr;

  // --- colour: own, row, column or item colour (first that is set); lines only their own.
  virtual T_Color Color() const;
  void Color(T_Color c) { F_Clr = c; }
  T_Color Own_Color() const { return F_Clr; }
  // 0 left, 1 right, 2 centre: the item's (a column header's: the column's header alignment).
  int Alignment() const;
  void Alignment(int a) { F_ALign = static_cast<std::uint8_t>(a); }
  // The row's page when the element has a row, else its own.
  std::uint32_t Page_No() const;
  void Page_No(std::uint32_t n) { F_Page_No = n; }
  // The row's index in its rows list when the element has a row, else its own number (-1: none).
  int Row_No() const;
  void Row_No(int n) { F_Row_No = n; }
  // The item's mode (and the second parent's when the item shows), else the element's own.
  T_Rep_Item_Mode Element_Mode() const;
  void Element_Mode(T_Rep_Item_Mode m) { F_Element_Mode = m; }
  std::string Dict_Id() const;
  void Dict_Id(std::string id);
  std::string form_param() const;
  void form_param(std::string p);
  std::string Parent_Id() const;
  std::string Module_Id() const;
  std::string Form_Id() const;
  std::string session_id() const;

  // The table's language, else the report's (the first system language without either).
  T_Language Language() const;
  bool right2left() const;
  T_Logic Is_Visible() const;
  // The Arabic value for a single-valued element or the first system language, else Latin_Value.
  O_Value& Element_Value(T_Language language);

  int Element_Width() const { return ARect.right - ARect.left + 1; }
  void Element_Width(int w) { ARect.right = ARect.left + w - 1; }

  virtual platform::Rect Base_Rect() const;
  // Base_Rect with Left and Right scaled by the table's column ratio.
  platform::Rect Ratio_Rect() const;
  // True when the element is placed from the page's right edge: it belongs to a report and reads
  // right to left.
  bool Mirrored() const;
  // The rectangle to paint: mirrored within the page for a right-to-left element, then shifted back
  // by the scroll positions.
  platform::Rect AdjustedRect(int xShift, int yShift) const;
  // The part of the adjusted rectangle the exported text occupies; a writer placing every element's
  // text passes a cache that measures each text in each font once.
  platform::Rect Get_Text_Rect(Text_Width_Cache* widths = nullptr) const;
  // The same for a text of the element's (one line of its wrapped text).
  platform::Rect Get_Text_Rect(const std::string& text, Text_Width_Cache* widths) const;
  // The exported text broken at blanks into lines no wider than the element, as the screen wraps a
  // column or group header (a word wider than the element keeps a line of its own); one line when
  // the text fits.
  std::vector<std::string> Wrapped_Text_Lines(Text_Width_Cache* widths) const;

  virtual std::string Get_Value_Text() const;
  // Caption, " : " when both parts hold text, then the value text; empty when invisible.
  std::string Get_Exported_Text() const;
  T_Logic Text_Exist_In_Element(T_Language language, const std::string& text) const;
  int Get_Excel_Cell_X() const;

  virtual void Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                             T_Printing_Device device);
  virtual bool CanExportToHTML() const { return true; }
  virtual std::string ExportReportToHTML(int colspan, int rowspan) const;

  // Asks the report form to repaint when the element shows on the current page.
  void Invalidate() const;
  void Do_Double_Click();
  // Drill-down: the element's form as a modal look-up starting at the element's value (its result
  // code), and the calendar at the element's top-left with its date ("1" when one was chosen).
  T_Result Fire_Form();
  T_Logic Fire_Calendar();

 protected:
  friend class O_Page_Store;  // writes a page out and makes it again
  // The font the element paints with (role defaults, item or configuration font).
  void Paint_Font(platform::Font& font, double vRatio, T_Printing_Device device) const;
  void Scale_Rect(platform::Rect& r, double hRatio, double vRatio) const;

  std::uint32_t F_No;
  // The Latin value of a two-valued element, made when first written (a single-valued element, most
  // table cells, never needs one); its data type until then.
  T_Data_Type F_Latin_Type = T_Data_Type::IS_TEXT;
  std::unique_ptr<O_Value> F_Latin_Value;
  T_Color F_Clr = CL_NONE;
  std::uint8_t F_ALign = 0;
  std::uint32_t F_Page_No = 0;
  int F_Row_No = -1;
  T_Rep_Item_Mode F_Element_Mode = T_Rep_Item_Mode::imVisible;
  // The dictionary id and form parameter, rare on elements: kept only once one is set.
  struct T_Element_Ids {
    std::string dict_id, form_param;
  };
  std::unique_ptr<T_Element_Ids> F_Ids;
};

class O_Text_Element : public O_Element {
 public:
  O_Text_Element(int L, int H, int W, int T);
};

class O_Date_Element : public O_Text_Element {
 public:
  O_Date_Element(int L, int H, int W, int T);
  std::string Get_Value_Text() const override;
};

class O_Num_Element : public O_Text_Element {
 public:
  O_Num_Element(int L, int H, int W, int T);
  std::string Get_Value_Text() const override;

  int Size = 0;                  // length of the item's code format
  std::uint32_t Dec = 0;         // decimals
  T_Negative_Num_Format Negative_Format = T_Negative_Num_Format::nfSigned;
  // The parent number item's or numeric column's format, else the element's own.
  T_Numeric_Format PrintingFormat() const;
  void PrintingFormat(T_Numeric_Format f) { F_Numeric_Format = f; }

 private:
  friend class O_Page_Store;
  T_Numeric_Format F_Numeric_Format = T_Numeric_Format::nfDefined;
};

class O_Line_Element : public O_Element {
 public:
  O_Line_Element(T_Line_Direction direction, int H, int W, int T, int L);
  static std::unique_ptr<O_Line_Element> Create_Horizontal_Thik(int L, int H, int W, int T);
  static std::unique_ptr<O_Line_Element> Create_Horizontal(int L, int W, int T);
  static std::unique_ptr<O_Line_Element> Create_Vertical(int L, int H, int T);

  T_Line_Direction Line_Align = T_Line_Direction::ldNone;
  T_Line_Type Line_Type = T_Line_Type::ltNone;

  T_Color Color() const override { return F_Clr; }
  using O_Element::Color;
  platform::Rect Base_Rect() const override;
  void Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                     T_Printing_Device device) override;
  bool CanExportToHTML() const override { return false; }
  std::string ExportReportToHTML(int colspan, int rowspan) const override;
};

class O_Picture_Element : public O_Element {
 public:
  O_Picture_Element(int L, int H, int W, int T);
  void Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                     T_Printing_Device device) override;
  bool CanExportToHTML() const override { return false; }
  std::string ExportReportToHTML(int colspan, int rowspan) const override;

  // Not owned; the PDF writer draws it when set instead of decoding the value's stream.
  const platform::Bitmap* Bitmap = nullptr;
};

// A list of elements. Whether it owns them is fixed when it is made: an owning list frees its
// elements when cleared with Clear_Elements and when destroyed; a list that only refers to them
// never frees them.
class O_Element_List : public O_List {
 public:
  explicit O_Element_List(bool owns_elements);
  ~O_Element_List() override;
  O_Element_List(const O_Element_List&) = delete;
  O_Element_List& operator=(const O_Element_List&) = delete;

  bool Owns_Elements() const { return F_Owns; }
  void Add(O_Element* element) { add(element); }
  // Appends an element just made, which no list holds yet, without looking for it first: a page
  // takes hundreds of elements, and the search made filling a page cost the square of its elements.
  void Add_New(O_Element* element) {
    add(nullptr);
    set_obj(count() - 1, element);
  }
  O_Element* GetElement(int index) const { return static_cast<O_Element*>(get_obj(index)); }
  // Empties the list, freeing the elements when the list owns them.
  void Clear_Elements();

 private:
  bool F_Owns;
};

// While one lives, elements read the first system language and each language's writing direction
// once instead of for every element (and so does the text drawing): a page paints thousands of
// elements in one go, and those settings cannot change meanwhile.
class Element_Paint_Scope {
 public:
  Element_Paint_Scope();
  ~Element_Paint_Scope();
  Element_Paint_Scope(const Element_Paint_Scope&) = delete;
  Element_Paint_Scope& operator=(const Element_Paint_Scope&) = delete;
  int Direction(T_Language language);
  T_Language Lang1();

 private:
  std::unique_ptr<Paint_Direction_Scope> f_draw;
  Element_Paint_Scope* f_outer;
  int f_direction[6] = {-1, -1, -1, -1, -1, -1};
  int f_lang1 = -1;
};

// The first system language and a language's writing direction (0 right to left), read once per
// live Element_Paint_Scope: report generation and writing ask for them for every element and cell.
T_Language Element_Lang1();
int Element_Direction(T_Language language);

// The HTML font size of a size in points ("-2" ... "+5").
std::string Html_Font_Size(int points);
// Number text with thousands separators and the sign written by the negative format.
std::string Num2Thousands_Text(int decimals, T_Negative_Num_Format format, long double n);
// Whether a text is what Num2Text writes of a number of at most `decimals` (and 4) decimals and 15
// significant digits: rounding the number it reads as to those decimals gives it back, and Num2Text
// the text itself (a report keeps its amounts so).
bool Is_Rounded_Number_Text(std::string_view text, int decimals);

}  // namespace zyl
