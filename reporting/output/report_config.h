#pragma once

// Report configurations: a named, stored variant of one report form's layout for one company (page
// orientation, margins, header and row heights, grid lines, four base fonts) with one detail row
// per recorded item (visibility, size, place, captions, colour, font, alignment, column order).
// Header S_REP_CONFIG_HEADER_TBL, details S_REP_CONFIG_DETAIL_TBL keyed by REP_ID.
//
// Invariant: a company and report form keep at most one configuration with DEFAULT_REP "1"; saving
// one as default clears the flag of the others in the same unit of work as the save.
//
// The page the page setup chose is kept too (PAGE_WIDTH, PAGE_HEIGHT; 0 when none), so a saved
// layout keeps its paper.
//
// Page unit: margins and page sizes are whole numbers of 1/24 inch (labelled "mm" on screen);
// pixels = value x 96 / 24 at the report's fixed 96 pixels per inch, rounded half to even.
//
// Rights: a stored configuration is saved over or deleted by its creator or an administrator only;
// `Save2Disk` and `Del_From_Disk` refuse anyone else (NO_RIGHT_TO_STORED_CONFIG), and the report
// form asks `User_May_Save` first to say so in its own words.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/font_texts.h"
#include "dictionary/master_class.h"
#include "foundation/enums.h"
#include "reporting/model/element_hooks.h"

namespace zyl {

class O_Rep_Custom_Item;

inline constexpr const char* REP_CONFIG_HEADER_TBL = "S_REP_CONFIG_HEADER_TBL";
inline constexpr const char* REP_CONFIG_DETAIL_TBL = "S_REP_CONFIG_DETAIL_TBL";
// Reports lay out at this resolution on every machine.
inline constexpr int REPORT_PIXELS_PER_INCH = 96;

// Declares the two tables' columns, once; preparing a data location then creates them.
void Declare_Rep_Config_Tables();

class TRep_Config : public TVoucher_Class, public Element_Config_Hooks {
 public:
  explicit TRep_Config(O_Component* owner = nullptr, std::string_view session_id = {},
                       std::string_view owner_module_id = {});
  ~TRep_Config() override;

  O_Abs_Property* Rep_Id = nullptr;
  O_Detailed_Attributes* Rep_Details = nullptr;

  // Header values.
  std::string Get(std::string_view column) const;
  void Set(std::string_view column, std::string_view value);
  int Get_Int(std::string_view column) const;
  // Detail rows.
  int Rows_Count();
  std::string Row_Get(int row, std::string_view column);
  void Row_Set(int row, std::string_view column, std::string_view value);

  // --- storage
  // A configuration without an id is numbered (through S_REP_CONFIG, else a unique id); the header
  // and rows are written in one unit of work with, for a default, the clearing of the other defaults.
  T_Result Save2Disk() override;
  T_Result Del_From_Disk() override;
  // Sets DEFAULT_REP "0" on the company's other configurations of the form; values bound.
  T_Result Clear_Other_Defaults();
  // The company's default configuration of REP_FORM_NAME (after the system fonts); "1" when one was
  // loaded, and "1" without loading when the table does not exist.
  T_Logic Load_Default_Config();
  T_Logic Load_By_Id(std::string_view rep_id);
  void Load_System_Config();
  // "1" for a configuration not stored yet, for its creator and for an administrator.
  T_Logic User_May_Save() const;
  static constexpr T_Result NO_RIGHT_TO_STORED_CONFIG = -1088;  // "User Has No Permission"

  // --- units
  static double Screen_Ratio() { return REPORT_PIXELS_PER_INCH / 24.0; }
  int pxLeft_Margin() const;
  int pxRight_Margin() const;
  int pxTop_Margin() const;
  int pxBottom_Margin() const;
  bool Page_Orientation() const;
  void Page_Orientation(bool landscape);

  // --- fonts (owned; refreshed from their texts on every read)
  platform::Font& Report_Font();
  platform::Font& Group_Header_Font();
  platform::Font& Table_Header_Font();
  platform::Font& Table_Data_Font();

  // --- items
  int Get_Item_Row(std::string_view name);
  void Put_Item(O_Rep_Custom_Item& item);
  void Put_Item_With_Color(O_Rep_Custom_Item& item, T_Color color);
  T_Logic Set_Item(O_Rep_Custom_Item& item, T_Element_Parent parent);
  // A new font the caller owns: the base font of the role, overlaid with the item's recorded font
  // for the roles 0 to 3.
  std::unique_ptr<t_font> Get_Item_Font(std::string_view name, T_Element_Parent parent);

  // As elements use it while they paint.
  void Set_Item(Element_Item_Hooks& item, T_Element_Parent role) override;
  bool Get_Item_Font(const std::string& item_name, T_Element_Parent role, platform::Font& font) override;

 protected:
  void Design() override;

 private:
  int Margin_Pixels(std::string_view column) const;
  // The font with the column's font text applied.
  platform::Font& Refreshed(t_font& font, std::string_view column) const;
  O_Detail_Property* Column(std::string_view name);

  t_font f_report_font, f_group_header_font, f_table_header_font, f_table_data_font;
};

// The alignment codes "LEFT", "RIGHT", "CENTER" of alignments 0, 1, 2; -1 for another text.
const char* Alignment_Code(int alignment);
int Alignment_From_Code(std::string_view code);

}  // namespace zyl
