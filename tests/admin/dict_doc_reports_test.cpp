// The dictionary documentation of a module, opened from System Tools > Dictionary Settings >
// "Dictionary Documentation", each report fired with its button and read back from the printed
// cells: the module's dictionaries with their kind, table, forms, visibility, status and compound
// key's value; their code formats with the width of each level; the controls, grids and columns
// each dictionary's form binds (a form id no form answers to gives the dictionary's row alone); the
// module's tables field by field as the database holds them, described by the forms' captions, the
// framework's own columns left out. The shared dictionaries and another module's are never listed;
// the entity and schema reports are read back from their PDF too, in both languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/column_cells.h"
#include "../reporting/print_capture.h"
#include "admin/dict_choice.h"
#include "admin/dict_doc_reports.h"
#include "admin_fixture.h"
#include "controls/custom_buttons.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "grids/column.h"
#include "reporting/forms/ro_form_output.h"
#include "database/schema.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "foundation/globals.h"
#include "reporting/model/elements.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The area's definition form as a module declares it: the code and two names bound to the area
// table's fields, a note bound to nothing, a control showing another form's value, and a grid of the
// area's streets bound to the lines table.
const T_Form_Decl& Area_Decl() {
  static const T_Form_Decl decl{
      .Id = "DOC_AREA_FORM",
      .ACaption = "المناطق",
      .LCaption = "Areas",
      .Columns = 2,
      .Ctrls = {{.Id = "AREA_ID", .ACaption = "كود المنطقة", .LCaption = "Area Code"},
                {.Id = "ANAME", .ACaption = "الإسم العربي", .LCaption = "Arabic Name", .Row = 1},
                {.Id = "LNAME", .ACaption = "الإسم اللاتيني", .LCaption = "Latin Name", .Row = 1, .Col = 1},
                {.Id = "NOTE_BOX", .ACaption = "ملاحظة", .LCaption = "Note", .Row = 2},
                {.Id = "ACC_SHOWN", .ACaption = "الحساب", .LCaption = "Account", .Row = 2, .Col = 1}}};
  return decl;
}

class Doc_Area_Form : public O_Form {
 public:
  explicit Doc_Area_Form(platform::Component* owner) : O_Form(owner) {
    set_name("DOC_AREA_FORM");
    auto* prop = new O_IFFrmProp(this);
    prop->Id(Area_Decl().Id);
    Build_Form_Decl(*this, Area_Decl(), 0);
    for (const char* id : {"AREA_ID", "ANAME", "LNAME", "ACC_SHOWN"})
      dynamic_cast<O_Control*>(Get_Control(id))->Fld_Name(id);
    dynamic_cast<O_Control*>(Get_Control("AREA_ID"))->Dict_ID("DOCAREA");
    dynamic_cast<O_Control*>(Get_Control("ACC_SHOWN"))->External_Ctrl(true);
    auto* grid = new O_Admin_List_Grid(this);
    grid->set_name("STREETS");
    grid->ID("STREETS");
    grid->set_parent(this);
    grid->set_bounds(8, 120, 500, 150);
    grid->Caption().Assign("الشوارع", "Streets");
    grid->Table_Info(Registered_Table_By_Name("T_DOC_STREET_TBL"));
    O_Column* street = grid->Add_column("STREET_ID", T_Control_Type::IS_TEXT_EDIT);
    street->Fld_Name("STREET_ID");
    street->Caption().Assign("الشارع", "Street");
    street->Order(1);
    O_Column* len = grid->Add_column("STREET_LEN", T_Control_Type::IS_TEXT_EDIT);
    len->Fld_Name("STREET_LEN");
    len->Caption().Assign("الطول", "Length");
    len->Order(2);
    O_Column* shown = grid->Add_column("SHOWN_ONLY", T_Control_Type::IS_TEXT_EDIT);
    shown->Caption().Assign("عرض", "Shown");
    shown->Order(3);
    grid->Adjust_Grid();
    Register_Controls();
    Complete_Creation();
  }
};

class Dict_Doc_Reports_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    // The program's main module, as its start names it: the launcher documents it.
    O_Main_Data().main_module_id = "GL";
  }
  void TearDown() override {
    Admin_Module_Test::TearDown();
    Unregister_Form_Class("DOC_AREA_FORM");
    O_Main_Data().main_module_id.clear();
    table_.reset();
    streets_.reset();
  }

  // The area's form and its streets' table, for the entity and schema reports.
  void Make_Area_Form() {
    Register_Table_Schema("T_DOC_STREET_TBL", {"AREA_ID;C;20", "STREET_ID;C;20", "STREET_LEN;N;10", "COMP_ID;C;10"});
    streets_ = std::make_unique<O_Table_Info>();
    streets_->Name("T_DOC_STREET_TBL");
    streets_->Module_Id("GL");
    streets_->Table_Id("TDS");
    streets_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    ASSERT_EQ(Prepare_Table(session_id(), *streets_, *Get_Table_Schema("T_DOC_STREET_TBL")), 0);
    Register_Form_Class("DOC_AREA_FORM", [](platform::Component* o) { return new Doc_Area_Form(o); });
    // Through the copies as added: a look-up by id binds the table, which the program's copies lack.
    area_->Form_id = "DOC_AREA_FORM";
    // A form id no form answers to.
    vou_->Form_id = "NO_SUCH_FORM";
  }

  // Three of the company's dictionaries: two of GL (a levelled one with its table, an auto-numbered
  // voucher with a compound key) and one of another module.
  void Make_Dicts() {
    Register_Table_Schema("T_DOC_AREA_TBL", {"AREA_ID;C;20", "ANAME;C;100", "LNAME;C;100", "ACC_SHOWN;C;20",
                                             "MODULE_ID;C;10", "COMP_ID;C;10", "USER_ID;C;20", "ADD_DATE;D"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_DOC_AREA_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TDA");
    table_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema("T_DOC_AREA_TBL")), 0);
    auto* area = new O_Dict("DOCAREA");
    area->Obj_Name.Assign("منطقة", "Area");
    area->Fld_Names_Arab("AREA_ID");
    area->Status = T_Dict_Status::dtBasic;
    area->Format_Type = T_Format_Type::ftLevels;
    area->Format.Levels().Put(1, 2);
    area->Format.Levels().Put(2, 3);
    area->Format.Separator("-");
    area->Format.Pad_Zero = '1';
    area->Form_id = "AREA_FORM";
    area->Search_id = "AREA_SEARCH";
    area->Dict_Visible = '1';
    // As the module's copies of a dictionary carry it: the table's registered name, not the table.
    area->master_Table_Info_Name("T_DOC_AREA_TBL");
    ASSERT_EQ(add_session_dict(session_id(), "GL", area), 0);
    area_ = area;
    auto* vou = new O_Dict("DOCVOU");
    vou->Obj_Name.Assign("سند", "Voucher");
    vou->Fld_Names_Arab("VOU_TYPE;VOU_ID");
    vou->Init_Value.AsText("JV");
    vou->Status = T_Dict_Status::dtVoucher;
    vou->Auto_Type = T_Auto_Number_Type::atYearly;
    vou->Format.Levels().Put(1, 6);
    ASSERT_EQ(add_session_dict(session_id(), "GL", vou), 0);
    vou_ = vou;
    auto* other = new O_Dict("DOCOTHER");
    other->Obj_Name.Assign("آخر", "Other");
    other->Fld_Names_Arab("OTHER_ID");
    ASSERT_EQ(add_session_dict(session_id(), "XX", other), 0);
  }

  TO_Q_MODULE_DICT* Open_Launcher(T_Language language = T_Language::LATIN) {
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("_MODULE_DICT"));
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = language;
    item->Do_Menu_Click();
    TO_Q_MODULE_DICT* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<TO_Q_MODULE_DICT*>(open)) f = made;
    EXPECT_NE(f, nullptr);
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }

  template <class R>
  R* Click(TO_Q_MODULE_DICT& q, const char* button) {
    auto* b = dynamic_cast<o_button*>(q.find_component(button));
    EXPECT_NE(b, nullptr) << button;
    if (b == nullptr) return nullptr;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr) << button;
    return ro;
  }

  static O_Rep_Column* Rep_Column(O_ROForm& ro, const char* column) {
    if (auto* base = dynamic_cast<TO_R_Dict_List_Base*>(&ro)) return base->Column(column);
    if (auto* entity = dynamic_cast<TO_R_DICT_ENTITY*>(&ro)) return entity->Column(column);
    if (auto* schema = dynamic_cast<TO_R_MODULE_SCHEMA*>(&ro)) return schema->Column(column);
    return nullptr;
  }
  // The printed cells of a column in the report's language.
  static std::vector<std::string> Texts(O_ROForm& ro, const char* column) {
    std::vector<std::string> out;
    O_Rep_Column* c = Rep_Column(ro, column);
    EXPECT_NE(c, nullptr) << column;
    if (c == nullptr) return out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), c, T_Element_Parent::epColumnData))
      out.push_back(Trim_Text((ro.Get_Report().Language() == T_Language::ARABIC ? e->Arabic_Value : e->Latin_Value())
                                  .AsText()));
    return out;
  }
  // The printed cell of the column in the row whose DICT_ID is the id.
  static std::string Cell(O_ROForm& ro, const char* column, const std::string& id) {
    const std::vector<std::string> ids = Texts(ro, "DICT_ID"), cells = Texts(ro, column);
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end() || cells.size() != ids.size()) return "<missing>";
    return cells[static_cast<std::size_t>(at - ids.begin())];
  }

  // The report's PDF as a reader copies it out, without blanks.
  std::string Pdf_Of(O_ROForm& ro, const std::string& name) {
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
    EXPECT_FALSE(Write_Report_PDF(ro.Get_Report(), pdf).empty());
    return test_print::Pdf_Letters(pdf);
  }

  // Whether one line of the PDF's laid-out text holds every word (a group heading's parts are
  // separate texts, which the plain reader puts on lines of their own).
  bool Pdf_Has_Line(const std::string& name, const std::vector<std::string>& words) {
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
    const std::string text = test_print::Output_Of(
        "pdftotext -layout '" + pdf +
        "' - | /usr/bin/python3 -c \"import sys,unicodedata,re; "
        "t=unicodedata.normalize('NFKC', sys.stdin.read()); "
        "sys.stdout.write(re.sub(r'[ \\t\\u200e\\u200f\\u202a-\\u202e]', '', t))\"");
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (std::all_of(words.begin(), words.end(), [&line](const std::string& w) { return line.find(w) != std::string::npos; }))
        return true;
      start = end + 1;
    }
    return false;
  }

  std::unique_ptr<O_Table_Info> table_, streets_;
  O_Dict* area_ = nullptr;  // the session's, not owned
  O_Dict* vou_ = nullptr;
};

TEST_P(Dict_Doc_Reports_Test, DictListShowsTheModulesDictionariesOnly) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  // The area's table name was looked up before its module declared the table, as the program's
  // start may: the report still finds the table the dictionary names.
  Remember_Missing_Table("T_DOC_AREA_TBL");
  struct Forget {
    ~Forget() { Forget_Missing_Tables(); }
  } forget;
  TO_Q_MODULE_DICT* q = Open_Launcher();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict List");
  auto* ro = Click<TO_R_MODULE_DICT>(*q, "Dict_List_Btn");
  ASSERT_NE(ro, nullptr);
  const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
  EXPECT_NE(std::find(ids.begin(), ids.end(), "DOCAREA"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "DOCVOU"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "DOCOTHER"), ids.end());
  // Every printed dictionary is GL's own, as the session holds it.
  for (const std::string& id : ids) {
    const O_Dict* d = get_session_dict(session_id(), id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->Module_Id, "GL") << id;
  }
  // Ordered by status: the basic area before the voucher.
  EXPECT_LT(std::find(ids.begin(), ids.end(), "DOCAREA"), std::find(ids.begin(), ids.end(), "DOCVOU"));
  struct Case {
    const char* column;
    const char* area;
    const char* vou;
  };
  for (const Case& c : {Case{"DICT_NAME", "Area", "Voucher"}, Case{"DICT_TYPE", "Multi-Levels", "Yearly"},
                        Case{"TABLE_ID", "TDA", ""}, Case{"FORM_ID", "AREA_FORM", ""},
                        Case{"SEARCH_ID", "AREA_SEARCH", ""}, Case{"TABLE_NAME", "T_DOC_AREA_TBL", ""},
                        Case{"Dict_Visible", "Yes", "NO"}, Case{"Dict_Status", "Basic", "Voucher"},
                        Case{"FLAG_TYPE", "", "JV"}}) {
    EXPECT_EQ(Cell(*ro, c.column, "DOCAREA"), c.area) << c.column;
    EXPECT_EQ(Cell(*ro, c.column, "DOCVOU"), c.vou) << c.column;
  }
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict List");
  const std::string pdf = Pdf_Of(*ro, "dict_list_en");
  for (const char* want : {"GLDictList", "DictVisible", "FlagType", "TDA", "T_DOC_AREA_TBL", "AREA_SEARCH", "Multi-Levels"})
    EXPECT_NE(pdf.find(want), std::string::npos) << want;
  EXPECT_EQ(pdf.find("DOCOTHER"), std::string::npos);
}

TEST_P(Dict_Doc_Reports_Test, DictFormatShowsEachLevelsWidth) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  TO_Q_MODULE_DICT* q = Open_Launcher();
  ASSERT_NE(q, nullptr);
  auto* ro = Click<TO_R_DICT_FORMAT>(*q, "Dict_Format_Btn");
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict Format");
  struct Case {
    const char* column;
    std::string area;
    const char* vou;
  };
  for (const Case& c : {Case{"AUTO_TYPE", "Multi-Levels", "Yearly"}, Case{"SEPARATOR", "-", ""},
                        Case{"LEVELS", "2", "1"}, Case{"PAD_ZERO", "Yes", "No"}, Case{"LEVEL1", "2", "6"},
                        Case{"LEVEL2", "3", ""}, Case{"LEVEL3", "", ""}, Case{"LENGTH", "6", "6"},
                        Case{"CODE_FORMAT", "cc-999", ""},
                        Case{"DICT_STATUS", "Basic", "Voucher"}}) {
    EXPECT_EQ(Cell(*ro, c.column, "DOCAREA"), c.area) << c.column;
    EXPECT_EQ(Cell(*ro, c.column, "DOCVOU"), c.vou) << c.column;
  }
  const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "DOCOTHER"), 0);
  // Every column's title whole on the page.
  const std::string pdf = Pdf_Of(*ro, "dict_format_en");
  for (const char* want : {"AutoType", "Separ.", "PAD_ZERO", "Level1", "Level9", "Width", "CodeFormat", "DictStatus",
                           "cc-999"})
    EXPECT_NE(pdf.find(want), std::string::npos) << want;
}

TEST_P(Dict_Doc_Reports_Test, EntityReportListsWhatEachFormBindsToFields) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  Make_Area_Form();
  if (HasFatalFailure()) return;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::ARABIC ? "Arabic" : "Latin");
    const bool arabic = language == T_Language::ARABIC;
    TO_Q_MODULE_DICT* q = Open_Launcher(language);
    ASSERT_NE(q, nullptr);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*q, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/dict_doc_launcher_" +
                                  (arabic ? "ar_" : "en_") + (maria() ? "mariadb" : "sqlite") + ".png"));
    auto* ro = Click<TO_R_DICT_ENTITY>(*q, "Dict_Entity_Btn");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict Entities");
    // Row by row: the area's row, its controls in form order (the note bound to nothing and the
    // account shown from elsewhere left out), the grid and its bound columns; then the voucher's
    // row alone, its form id naming no form; the other module's dictionary nowhere.
    const std::vector<std::string> want_ids = {"DOCAREA", "", "", "", "", "", "", "DOCVOU"};
    struct Col_Case {
      const char* column;
      std::vector<std::string> cells;
    };
    for (const Col_Case& c : std::vector<Col_Case>{
             {"DICT_ID", want_ids},
             {"DICT_NAME", {"Area", "", "", "", "", "", "", "Voucher"}},
             {"TABLE_NAME", {"TDA", "", "", "", "TDS", "", "", ""}},
             {"ENTITY_TYPE", {"", "CTRL", "CTRL", "CTRL", "GRID", "COL", "COL", ""}},
             {"ENTITY_NAME", {"", "AREA_ID", "ANAME", "LNAME", "STREETS", "STREET_ID", "STREET_LEN", ""}},
             {"GRID_NAME", {"", "", "", "", "", "STREETS", "STREETS", ""}},
             {"FLD_NAME", {"", "AREA_ID", "ANAME", "LNAME", "", "STREET_ID", "STREET_LEN", ""}},
             {"ENTITY_DICT_ID", {"", "DOCAREA", "", "", "", "", "", ""}},
             {"ENTITY_DESCR",
              arabic ? std::vector<std::string>{"", "كود المنطقة", "الإسم العربي", "الإسم اللاتيني", "الشوارع", "الشارع", "الطول", ""}
                     : std::vector<std::string>{"", "Area Code", "Arabic Name", "Latin Name", "Streets", "Street", "Length", ""}}}) {
      const std::vector<std::string> got = Texts(*ro, c.column);
      // Other GL dictionaries of the session may print before or after: compare from the area's row.
      const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
      const auto at = std::find(ids.begin(), ids.end(), "DOCAREA");
      ASSERT_NE(at, ids.end());
      const auto from = static_cast<std::size_t>(at - ids.begin());
      ASSERT_GE(got.size(), from + c.cells.size()) << c.column;
      EXPECT_EQ(std::vector<std::string>(got.begin() + static_cast<std::ptrdiff_t>(from),
                                         got.begin() + static_cast<std::ptrdiff_t>(from + c.cells.size())),
                c.cells)
          << c.column;
    }
    const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "DOCOTHER"), 0);
    // The documented form was made hidden and is gone again.
    EXPECT_EQ(Find_Open_Form("DOC_AREA_FORM"), nullptr);
    const std::string pdf = Pdf_Of(*ro, arabic ? "dict_entity_ar" : "dict_entity_en");
    // The title in the report's language.
    for (const std::string& want : {std::string("STREET_LEN"), test_print::Letters_Of(arabic ? "عناصر الشاشات" : "GL Dict Entities"), std::string("TDA"),
                                    test_print::Letters_Of(arabic ? "الإسم اللاتيني" : "Latin Name"),
                                    test_print::Letters_Of(arabic ? "إسم العنصر" : "Entity Name")})
      EXPECT_NE(pdf.find(want), std::string::npos) << want;
    EXPECT_EQ(pdf.find("NOTE_BOX"), std::string::npos);
    EXPECT_EQ(pdf.find("ACC_SHOWN"), std::string::npos);
    delete q;
    platform::Application::instance().process_messages();
  }
}

TEST_P(Dict_Doc_Reports_Test, SchemaReportDescribesTheModulesTablesFromTheirForms) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  Make_Area_Form();
  if (HasFatalFailure()) return;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::ARABIC ? "Arabic" : "Latin");
    const bool arabic = language == T_Language::ARABIC;
    TO_Q_MODULE_DICT* q = Open_Launcher(language);
    ASSERT_NE(q, nullptr);
    auto* ro = Click<TO_R_MODULE_SCHEMA>(*q, "SchemaBtn");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Database Schema");
    const std::vector<std::string> names = Texts(*ro, "FIELD_NAME"), descr = Texts(*ro, "FIELD_DESCR"),
                                   types = Texts(*ro, "FIELD_TYPE"), sizes = Texts(*ro, "FIELD_SIZE"),
                                   dicts = Texts(*ro, "DICT_ID_COL");
    ASSERT_EQ(names.size(), descr.size());
    const auto row = [&](const std::string& field) -> int {
      const auto at = std::find(names.begin(), names.end(), field);
      return at == names.end() ? -1 : static_cast<int>(at - names.begin());
    };
    struct Case {
      const char* field;
      const char* adescr;
      const char* ldescr;
      const char* type;
      const char* size;
      const char* dict;
    };
    for (const Case& c : {Case{"AREA_ID", "كود المنطقة", "Area Code", "C", "20", "DOCAREA"},
                          Case{"ANAME", "الإسم العربي", "Arabic Name", "C", "100", ""},
                          Case{"LNAME", "الإسم اللاتيني", "Latin Name", "C", "100", ""},
                          // Shown from elsewhere: the field is there, undescribed.
                          Case{"ACC_SHOWN", "", "", "C", "20", ""},
                          Case{"STREET_ID", "الشارع", "Street", "C", "20", ""},
                          Case{"STREET_LEN", "الطول", "Length", "N", "", ""}}) {
      const int r = row(c.field);
      ASSERT_GE(r, 0) << c.field;
      const auto i = static_cast<std::size_t>(r);
      EXPECT_EQ(descr[i], arabic ? c.adescr : c.ldescr) << c.field;
      EXPECT_EQ(types[i], c.type) << c.field;
      if (*c.size != 0) {
        EXPECT_EQ(sizes[i], c.size) << c.field;
      }
      EXPECT_EQ(dicts[i], c.dict) << c.field;
    }
    // The framework's own columns never appear.
    for (const char* standard : {"MODULE_ID", "COMP_ID", "USER_ID", "ADD_DATE"}) EXPECT_EQ(row(standard), -1) << standard;
    // Each table under its heading: id, the dictionary's name, the dictionary's id.
    const std::string pdf = Pdf_Of(*ro, arabic ? "dict_schema_ar" : "dict_schema_en");
    EXPECT_TRUE(Pdf_Has_Line(arabic ? "dict_schema_ar" : "dict_schema_en", {"TDA", arabic ? "منطقة" : "Area", "DOCAREA"}));
    EXPECT_NE(pdf.find("TDS"), std::string::npos);
    for (const std::string& want : {std::string("STREET_LEN"), test_print::Letters_Of(arabic ? "كود المنطقة" : "Area Code"),
                                    test_print::Letters_Of(arabic ? "وصف الحقل" : "Field Descr.")})
      EXPECT_NE(pdf.find(want), std::string::npos) << want;
    EXPECT_EQ(pdf.find("ADD_DATE"), std::string::npos);
    // The title in the report's language: no English title on an Arabic page.
    EXPECT_NE(pdf.find(test_print::Letters_Of(arabic ? "هيكل الملفات" : "Database Schema")), std::string::npos);
    if (arabic) {
      EXPECT_EQ(pdf.find("DatabaseSchema"), std::string::npos);
    }
    EXPECT_EQ(Find_Open_Form("DOC_AREA_FORM"), nullptr);
    delete q;
    platform::Application::instance().process_messages();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Doc_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
