#pragma once

// What a rendered element asks of the objects around it: the report that generated it, the design
// item or table column that produced it, that item's band, the report table, and the report's
// configuration. Those classes live above the elements (they create elements and hand them to
// pages), so the elements see them only through these small interfaces; the report, the items,
// the bands, the tables and the configuration implement them.
//
// Every hook answers for the element's current state; none of them is kept by the element beyond
// the call, except the parent pointers themselves, which the element never frees.

#include <string>

#include "foundation/enums.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace zyl {

namespace platform {
class Canvas;
class Graphic;
}  // namespace platform

class O_Element;
class O_basic_rep_Row_Info;

// How a number element writes its value: the user locale's number format, or the system's own
// thousands format.
enum class T_Numeric_Format { nfWindows, nfDefined };

// What kind of design object produced an element: a report item on a band, a report table
// column, or a report group (whose header and footer are elements too).
enum class T_Element_Item_Kind { ikItem, ikColumn, ikGroup };

class Element_Table_Hooks;

// A band (`O_BLOCK`): the page header, the page footer or a report table, as the pages group
// elements by it.
class Element_Band_Hooks {
 public:
  virtual ~Element_Band_Hooks() = default;
  // Design position and size of the band, report pixels.
  virtual int Actual_Left() const = 0;
  virtual int Actual_Top() const = 0;
  virtual int Band_Width() const = 0;
  virtual int Band_Height() const = 0;
  // The band as a report table; null for page bands.
  virtual const Element_Table_Hooks* Band_Table() const { return nullptr; }
};

// A report table band (`o_rep_table_abs`), as its elements and rows see it.
class Element_Table_Hooks {
 public:
  virtual ~Element_Table_Hooks() = default;
  virtual T_Language Language() const = 0;
  // Horizontal scale of the table's columns (1 when the columns fit as designed).
  virtual double Get_Columns_Ratio() const = 0;
  virtual int Table_Width() const = 0;
  virtual int Left_Margin() const = 0;
  // The report's left margin, and the table's design left.
  virtual int Report_Left_Margin() const = 0;
  virtual int Design_Left() const = 0;
  virtual int Row_Height() const = 0;
  virtual int Header_Height() const = 0;
  virtual int Footer_Height() const = 0;
  // True for the table report forms place (`o_rep_table`); columns then span their own width.
  virtual bool Is_Placed_Table() const = 0;
  // "1": the table draws its horizontal lines, so rows get no grey separator on the screen.
  virtual T_Logic Hor_Lines() const = 0;
  // Lines per table row (`F_Max_Lines`), 1 or more.
  virtual int Max_Lines() const = 0;
};

// The design item, report column or group that produced an element (`Parent_Item`) or whose mode
// also governs it (`Second_Parent`).
class Element_Item_Hooks {
 public:
  virtual ~Element_Item_Hooks() = default;
  virtual T_Element_Item_Kind Element_Item_Kind() const = 0;
  // The item's id ("-1-" is the element's answer without an item) and its component name.
  virtual std::string Item_Id() const = 0;
  virtual std::string Item_Name() const = 0;
  virtual T_Rep_Item_Mode Item_Mode() const = 0;
  // The colour the user gave the item or column; CL_NONE when none.
  virtual T_Color User_Color() const = 0;
  // 0 left, 1 right, 2 centre. Columns have a separate header alignment.
  virtual int Item_Alignment() const = 0;
  virtual int Header_Alignment() const { return Item_Alignment(); }
  // Design geometry, report pixels.
  virtual int Item_Left() const = 0;
  virtual int Item_Width() const = 0;
  virtual int Item_Height() const = 0;
  // True when the item sits on a page band (header or footer).
  virtual bool On_Page_Band() const = 0;
  // The nearest band up the item's parent chain (`Get_Element_Block`); null when none.
  virtual Element_Band_Hooks* Element_Block() const = 0;
  // The table of a column or group; null for items.
  virtual const Element_Table_Hooks* Item_Table() const { return nullptr; }
  // A column's last say over an element's rectangle (`Get_Adjusted_Rect`).
  virtual platform::Rect Get_Adjusted_Rect(const O_Element& element, platform::Rect rect) const {
    (void)element;
    return rect;
  }
  // The item's own font, and whether the designer changed it (`F_Font_Changed`).
  virtual bool Font_Changed() const = 0;
  virtual const platform::Font& Item_Font() const = 0;
  // The numeric format of a number item or numeric column; false for other items.
  virtual bool Numeric_Format(T_Numeric_Format& format) const {
    (void)format;
    return false;
  }
  virtual T_Data_Type Item_Data_Type() const = 0;
  // Position among the visible columns (`Order_Visible`), 1-based; 0 for items.
  virtual int Order_Visible() const { return 0; }
  // Drill-down data.
  virtual std::string Dict_Id() const { return {}; }
  virtual std::string Dict_Module_Id() const { return {}; }
  virtual std::string Form_Id() const { return {}; }
  virtual std::string form_param() const { return {}; }
  virtual std::string session_id() const { return {}; }
  // Paint hooks (`Do_OnPaint`, then `Do_OnPaint_Element`), run before the element paints.
  virtual void Do_OnPaint(O_Element& element) { (void)element; }
  virtual void Do_OnPaint_Element(O_Element& element) { (void)element; }
  // The item's double-click: its `OnDouble_Click` handler when set, else its own drill-down.
  virtual void Do_Double_Click(O_Element& element) { (void)element; }
};

// The report configuration (`TRep_Config`) as elements use it while they paint.
class Element_Config_Hooks {
 public:
  virtual ~Element_Config_Hooks() = default;
  // Applies the configuration's settings to the item for the element role (`Set_Item`).
  virtual void Set_Item(Element_Item_Hooks& item, T_Element_Parent role) = 0;
  // The configured font of an item name and role (`Get_Item_Font`); false leaves the font as it is.
  virtual bool Get_Item_Font(const std::string& item_name, T_Element_Parent role, platform::Font& font) = 0;
};

// The report (`O_CustomReport`) as its elements and pages see it.
class Element_Report_Hooks {
 public:
  virtual ~Element_Report_Hooks() = default;
  // The language the report is shown in now, and the one it was generated in.
  virtual T_Language Language() const = 0;
  virtual T_Language Creation_Language() const = 0;
  // The full page width (`NetReportWidth`), within which elements are mirrored.
  virtual int NetReportWidth() const = 0;
  virtual std::string session_id() const = 0;
  // The report's background colour: an element of that colour fills nothing.
  virtual T_Color Report_Color() const = 0;
  // The screen view's selection.
  virtual O_Element* Selected_Element() const { return nullptr; }
  virtual O_basic_rep_Row_Info* Selected_Row_Info() const { return nullptr; }
  // The canvas texts are measured on (`Get_Text_Rect`); null: a page canvas at 96 pixels per inch.
  virtual platform::Canvas* Measure_Canvas() { return nullptr; }
  virtual Element_Config_Hooks* Element_Config() const { return nullptr; }
  // The page the screen shows, 0-based; -1 when none.
  virtual int Current_Page_No() const { return -1; }
  // Asks the report form to repaint its views (`InvalidateReports`).
  virtual void InvalidateReports() {}
  // The background picture stretched over printed pages; null when there is none.
  virtual const platform::Graphic* Background_Picture() const { return nullptr; }
};

}  // namespace zyl
