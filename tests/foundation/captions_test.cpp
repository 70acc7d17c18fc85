/*
 * Checks the process-wide caption store, which keeps a text per language under an id that is found
 * in any case. Asking for an unknown caption through the single-language getters stores the
 * caller's default as its text, while the getter for both languages stores nothing. Items built
 * outside the store are copied into it. Since entries stay for the life of the process, counts are
 * compared with a value taken just before.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/captions.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The caption store is process-wide and only grows, so every test uses ids of its own.

TEST(Captions, TheFirstRequestPerLanguageFixesTheText) {
  EXPECT_EQ(Get_Caption_Lang1("t1_msg_no", "X"), "X");
  const O_language_Caption_Item* item = Caption_Store().Captions.Get_caption("T1_MSG_NO");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->caption_ID(), "T1_MSG_NO");
  // The id is known by now, so the new default Y is neither returned nor stored.
  EXPECT_EQ(Get_Caption_Lang1("T1_MSG_NO", "Y"), "X");

  int count = Caption_Store().Captions.count();
  EXPECT_EQ(Get_Caption_Lang2("T1_MSG_NO", "Z"), "Z");
  EXPECT_EQ(Caption_Store().Captions.count(), count);  // the same item learnt its second language
  EXPECT_EQ(Caption_Store().Get_Lang_Text(Get_Lang2(), "t1_msg_no"), "Z");
  EXPECT_EQ(Caption_Store().Get_Lang_Text(Get_Lang1(), "t1_msg_no"), "X");
}

TEST(Captions, BlankIdsAndEmptyTexts) {
  int count = Caption_Store().Captions.count();
  // A blank id cannot be learnt: the default comes back and the count stays the same.
  EXPECT_EQ(Get_Caption_Lang1("  ", "D"), "D");
  EXPECT_EQ(Caption_Store().Captions.count(), count);
  // An empty stored text gives the default without replacing the stored text.
  EXPECT_EQ(Get_Caption_Lang1("T2_EMPTY", ""), "");
  EXPECT_EQ(Get_Caption_Lang1("T2_EMPTY", "later default"), "later default");
  EXPECT_EQ(Caption_Store().Captions.count(), count + 1);
}

TEST(Captions, LinesAreJoinedWithoutEmptyOnes) {
  O_language_Caption_Item item;
  item.caption_ID("T3_JOINED");
  item.caption.add_lang_list(T_Language::ARABIC, {"A", "", "B"});
  Add_Caption_Item2Captions(item);
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::ARABIC, "T3_JOINED"), "A;B");
  // A stored text wins over the default. The empty line between A and B leaves no second ";"
  // behind.
  EXPECT_EQ(Get_Caption_Lang(T_Language::ARABIC, "t3_joined", "ignored"), "A;B");
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::LATIN, "T3_JOINED"), "");
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::ARABIC, "T3_NONE"), "");
}

TEST(Captions, TextsOfBothLanguagesFollowUseCaptionText) {
  ASSERT_EQ(Add_Caption("t4_both", "حساب", "Account"), 0);
  std::string first, second;
  Get_Caption_Texts("T4_BOTH", first, second, "d1", "d2");
  EXPECT_EQ(first, "حساب");
  EXPECT_EQ(second, "Account");
  Get_Caption_Texts("T4_UNKNOWN", first, second, "d1", "d2");
  EXPECT_EQ(first, "d1");
  EXPECT_EQ(second, "d2");
  EXPECT_EQ(Caption_Store().Captions.Get_caption("T4_UNKNOWN"), nullptr);  // nothing learnt

  o_main_sys_params& params = Main_Sys_Params();
  T_Logic saved = params.Use_Caption_Text();
  // With this switch off the caller's defaults are returned even though T4_BOTH is stored. The
  // parameters are shared by the process, so the old value goes back straight after the call.
  params.Use_Caption_Text('0');
  Get_Caption_Texts("T4_BOTH", first, second, "d1", "d2");
  params.Use_Caption_Text(saved);
  EXPECT_EQ(first, "d1");
  EXPECT_EQ(second, "d2");
}

TEST(Captions, AddCaptionRefusesADuplicateIdInAnyCase) {
  EXPECT_EQ(Add_Caption("T5_Dup", "أ", "a"), 0);
  // The ids differ only in case, so the second add is refused with -1113 and the first texts stay.
  EXPECT_EQ(Add_Caption("t5_DUP", "ب", "b"), -1113);
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::LATIN, "T5_DUP"), "a");
}

TEST(Captions, ModuleTextItemsAndCaptionItemsAreCopied) {
  O_language_Texts texts;
  O_language_text_Item& text = texts.texts.Add();
  text.text_ID("t6_text");
  text.text.add_data(T_Language::ARABIC, "نص");
  text.text.add_data(T_Language::LATIN, "Text");
  EXPECT_EQ(text.text_ID(), "T6_TEXT");
  EXPECT_EQ(texts.Get_Lang_Text(T_Language::LATIN, "t6_text"), "Text");
  EXPECT_EQ(text.display_name(), "T6_TEXT نص");
  Add_Text_Item2Captions(text);
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::ARABIC, "T6_TEXT"), "نص");
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::LATIN, "T6_TEXT"), "Text");

  O_language_Captions module_captions;
  O_language_Caption_Item& caption = module_captions.Captions.Add();
  caption.caption_ID("t6_caption");
  caption.caption.add_language_text(T_Language::LATIN, "Ledger");
  Add_Caption_Item2Captions(caption);
  // The store must hold its own copy, or this second text could show up there.
  caption.caption.add_language_text(T_Language::LATIN, "changed after the copy");
  EXPECT_EQ(Caption_Store().Get_Lang_Text(T_Language::LATIN, "T6_CAPTION"), "Ledger");
  // A caption item keeps its id as typed, where a text item raises it to upper case. The name
  // shows the Latin text here because there is no Arabic one, and it keeps to the first text
  // added.
  EXPECT_EQ(caption.display_name(), "t6_caption Ledger");
}

}  // namespace
}  // namespace zyl
