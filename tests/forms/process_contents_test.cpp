// What a process form keeps for a later run, and a form's control values kept per kind and key:
// saved, read back into a fresh form, replaced and deleted, on every engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "data_form_fixture.h"
#include "dictionary/business_object.h"
#include "dictionary/properties.h"
#include "forms/process_contents.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using Lines = std::vector<std::string>;

class Process_Contents_Test : public Data_Form_Test {
 protected:
  // The document form with a combo box of choices.
  Doc_Form* Form_With_Combo() {
    Doc_Form* f = New_Doc_Form();
    auto* combo = new O_ComboBox(f);
    combo->set_name("CHOICE");
    combo->ID("CHOICE");
    combo->set_parent(f);
    combo->Language(T_Language::LATIN);
    f->Add_Form_Control(combo);
    // A process form's grid is one of its controls.
    f->Add_Form_Control(f->grid);
    return f;
  }
  O_ComboBox* Combo(Doc_Form* f) { return dynamic_cast<O_ComboBox*>(f->Get_Control("CHOICE")); }
  Lines Item_Rows(const std::string& key) {
    O_Query q;
    const std::string cond = "A.KEY_VAL = \"" + key + "\" And A.CTRL_NAME = \"CHOICE\" And A.ROW_NO <> \"0000\"";
    Lines rows;
    if (Select_Rows(session_id(), "S_FORM_VALUES_TBL", cond, q, false, false, "A.ROW_NO", "A.*", {}) != 0) return rows;
    for (; q.not_eof(); q.Next()) rows.push_back(Trim_Text(q.AsText("ROW_NO")));
    return rows;
  }
};

TEST_P(Process_Contents_Test, AProcessFormsContentsComeBackWithTheirItemsAndLines) {
  Doc_Form* f = Form_With_Combo();
  for (auto [v, t] : {std::pair{"A", "First"}, {"B", "Second"}, {"C", "Third"}})
    Combo(f)->Add_raw_Item(v, v, std::string("ع ") + t, t);
  f->Ctrl("ANAME")->AsText("Run of the night");
  f->lines->Add_Line("1002", 7);
  ASSERT_EQ(Save_Process_Form_Contents(*f, "", "00000001", LOGIC_TRUE), 0);
  EXPECT_EQ(Item_Rows("00000001"), (Lines{"0001_B", "0001_T", "0002_B", "0002_T", "0003_B", "0003_T"}));
  EXPECT_EQ(Count("S_FORM_VALUES_TBL", "A.GRID_NAME = \"LINES\" And A.CTRL_NAME = \"ACC_ID\""), 1) << "the line's cell";

  Doc_Form* g = Form_With_Combo();
  ASSERT_EQ(Load_Process_Form_Contents(*g, "", "00000001"), 0);
  EXPECT_EQ(g->Ctrl("ANAME")->AsText(), "Run of the night");
  EXPECT_EQ(Combo(g)->Items_Buffer_Arabic(), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Combo(g)->Items_Latin(), (Lines{"First", "Second", "Third"}));
  EXPECT_EQ(Trim_Text(g->grid->astext("ACC_ID", 1)), "1002");

  // Saved again under the key: the earlier set is replaced, not added to.
  Combo(f)->Items_Count(0);
  Combo(f)->Add_raw_Item("Z", "Z", "ع", "Only");
  ASSERT_EQ(Save_Process_Form_Contents(*f, "", "00000001", LOGIC_TRUE), 0);
  EXPECT_EQ(Item_Rows("00000001"), (Lines{"0001_B", "0001_T"}));
  // Another key of another form name is not read.
  ASSERT_EQ(Load_Process_Form_Contents(*g, "NO_SUCH_FORM", "00000001"), 0);
  EXPECT_EQ(g->Ctrl("ANAME")->AsText(), "");
}

TEST_P(Process_Contents_Test, ControlValuesAreKeptPerKindAndKey) {
  Doc_Form* f = New_Doc_Form();
  f->Ctrl("ANAME")->AText("البيان");
  f->Ctrl("ANAME")->LText("Kept text");
  f->Ctrl("REF_ACC")->AsText("1003");
  O_Ctrl_Values values(get_session_comp_id(session_id()));
  ASSERT_EQ(values.Save_Form2Disk(*f, "UNDISTR", "K1"), LOGIC_TRUE);
  // Written twice: insert-or-update keeps one row per control.
  ASSERT_EQ(values.Save_Form2Disk(*f, "UNDISTR", "K1"), LOGIC_TRUE);
  EXPECT_EQ(Count("S_FORM_VALUES_TBL", "A.FORM_NAME = \"UNDISTR\" And A.CTRL_NAME = \"ANAME\""), 1);

  Doc_Form* g = New_Doc_Form();
  ASSERT_EQ(Load_Form_Ctrl_Values(*g, "UNDISTR", "K1"), LOGIC_TRUE);
  EXPECT_EQ(g->Ctrl("REF_ACC")->AsText(), "1003");
  EXPECT_EQ(g->Ctrl("ANAME")->LText(), "Kept text");
  O_Ctrl_Values read(get_session_comp_id(session_id()));
  ASSERT_EQ(read.Ctrl_values2Form(*g, "UNDISTR", "K1"), LOGIC_TRUE);
  EXPECT_EQ(read.Ctrl_Val("aname", T_Language::LATIN), "Kept text");
  EXPECT_EQ(read.Ctrl_Val("ref_acc", T_Language::ARABIC), "1003");

  // Into a business object: its saved properties by control id, in the language each is kept in.
  O_Abs_Class object(nullptr, session_id());
  struct T_Prop {
    const char* name;
    const char* control;
    T_Language_Mode mode;
    T_Logic saved;
  };
  for (const T_Prop& p : {T_Prop{"ARABIC_NAME", "aname", T_Language_Mode::Arab, LOGIC_TRUE},
                          T_Prop{"LATIN_NAME", "ANAME", T_Language_Mode::English, LOGIC_TRUE},
                          T_Prop{"BOTH_NAME", "ANAME", T_Language_Mode::BILENGUAL, LOGIC_TRUE},
                          T_Prop{"ACCOUNT", "REF_ACC", T_Language_Mode::BILENGUAL, LOGIC_TRUE},
                          T_Prop{"NOT_SAVED", "REF_ACC", T_Language_Mode::BILENGUAL, LOGIC_FALSE},
                          T_Prop{"NO_CONTROL", "", T_Language_Mode::BILENGUAL, LOGIC_TRUE},
                          T_Prop{"OTHER_CONTROL", "NOT_STORED", T_Language_Mode::BILENGUAL, LOGIC_TRUE}}) {
    O_Abs_Property* prop = object.Add_prop(p.name, T_Property_Type::PROPERTY_TEXT, p.name);
    ASSERT_NE(prop, nullptr);
    prop->Lang_Mode(p.mode);
    prop->Saved = p.saved;
    prop->Control_Id = p.control;
    prop->AsText("before");
  }
  // A name stored with a text per language (the document's name box keeps one).
  O_Flds two_texts;
  for (const auto& [column, value] : {std::pair<const char*, const char*>{"COMP_NO", ""}, {"FORM_NAME", "UNDISTR"},
                                      {"KEY_VAL", "K1"}, {"CTRL_NAME", "ANAME"}}) {
    two_texts.Add_Text_Fld(column, std::string(column) == "COMP_NO" ? get_session_comp_id(session_id()) : value);
  }
  O_Flds texts;
  texts.Add_Text_Fld("CTRL_AVAL", "البيان");
  texts.Add_Text_Fld("CTRL_LVAL", "Kept text");
  ASSERT_EQ(Save_Rec(session_id(), "GL", "S_FORM_VALUES_TBL", texts, two_texts), 0);
  O_Ctrl_Values into_class(get_session_comp_id(session_id()));
  ASSERT_EQ(into_class.Ctrl_Values2Class(object, "UNDISTR", "K1"), LOGIC_TRUE);
  EXPECT_EQ(object.Get_Prop("ARABIC_NAME")->AsText(), "البيان");
  EXPECT_EQ(object.Get_Prop("LATIN_NAME")->AsText(), "Kept text");
  EXPECT_EQ(object.Get_Prop("BOTH_NAME")->AsText(), "البيان");
  EXPECT_EQ(object.Get_Prop("ACCOUNT")->AsText(), "1003");
  EXPECT_EQ(object.Get_Prop("NOT_SAVED")->AsText(), "before");
  EXPECT_EQ(object.Get_Prop("NO_CONTROL")->AsText(), "before");
  EXPECT_EQ(object.Get_Prop("OTHER_CONTROL")->AsText(), "before");
  // Another key holds nothing: the object is left as it was.
  object.Get_Prop("ACCOUNT")->AsText("9999");
  EXPECT_EQ(into_class.Ctrl_Values2Class(object, "UNDISTR", "K2"), LOGIC_FALSE);
  EXPECT_EQ(object.Get_Prop("ACCOUNT")->AsText(), "9999");

  ASSERT_EQ(Delete_Form_Ctrl_Values(*g, "UNDISTR", "K1"), 0);
  EXPECT_EQ(Load_Form_Ctrl_Values(*g, "UNDISTR", "K1"), LOGIC_FALSE);
  EXPECT_EQ(g->Ctrl("REF_ACC")->AsText(), "") << "nothing stored: the form is cleared";
}

INSTANTIATE_TEST_SUITE_P(Engines, Process_Contents_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
