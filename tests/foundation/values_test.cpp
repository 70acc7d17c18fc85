/*
 * Checks how a typed value stores, converts, compares and copies its content, and then covers
 * lists of values, texts in two languages, texts found by code, and byte streams. The value tests
 * write through one view, such as a number, and read through another, such as the text, so they
 * pin the conversions between them. Listeners on OnChange count notifications, because whether a
 * write is reported matters as much as what it stores. Where the right result is itself computed,
 * a second value starts from the same state, takes the plain number write, and must match in text
 * and in count.
 */
#include "foundation/values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using DT = T_Data_Type;

// Counts the change notifications a value or text sends.
struct Change_Counter {
  int calls = 0;
  // The handler holds the counter's address, so the counter must stay in place and alive for as
  // long as the object can report a change. Attaching a second object adds to the same count.
  void Attach(O_Persistent& object) {
    object.OnChange = [this](O_Persistent*) { ++calls; };
  }
};

TEST(ValueTest, NumberValueKeepsItsCanonicalText) {
  O_Value value(DT::IS_NUMBER);
  EXPECT_EQ(value.Text(), "");
  value.AsNum(0);
  EXPECT_EQ(value.Text(), "");  // its number already reads 0
  // "abc" reads as 0, which the value already gives, so nothing is written and the text stays
  // empty. Further down the value holds 1250.5, and the same input is a real change that leaves
  // "0".
  value.AsText("abc");
  EXPECT_EQ(value.Text(), "");

  value.AsText("1,250.5");
  EXPECT_EQ(value.Text(), "1250.5");
  EXPECT_EQ(value.AsNum(), 1250.5L);
  value.AsText("abc");
  EXPECT_EQ(value.Text(), "0");

  O_Value changed(DT::IS_TEXT);
  changed.AsText("x");
  // The type change converts the text already held, and "x" has no number in it.
  changed.Data_Type(DT::IS_NUMBER);
  EXPECT_EQ(changed.Text(), "0");

  O_Value cleared(DT::IS_NUMBER);
  cleared.AsNum(7);
  // A cleared number holds "0", unlike a new one, whose text is empty.
  cleared.Clear();
  EXPECT_EQ(cleared.Text(), "0");
}

TEST(ValueTest, NumberWritesNotifyOnlyOnChange) {
  O_Value value(DT::IS_NUMBER);
  Change_Counter counter;
  value.AsNum(5);
  // Attached only after the first write, so that setting the value up is not counted.
  counter.Attach(value);
  value.AsNum(5);
  EXPECT_EQ(counter.calls, 0);
  value.AsNum(6);
  EXPECT_EQ(counter.calls, 1);

  O_Value date(DT::IS_DATE);
  date.AsDate("2024-01-05");
  // The count goes on from 1, so the unchanged date must leave it at 1 and the new one bring it to
  // 2.
  counter.Attach(date);
  date.AsDate("2024-01-05");
  EXPECT_EQ(counter.calls, 1);
  date.AsDate("2024-01-06");
  EXPECT_EQ(counter.calls, 2);
}

TEST(ValueTest, LogicReading) {
  struct Case {
    DT type;
    std::string text;
    T_Logic expected;
  };
  // For logic values the rows turn on the first character: "10" and "1 " are true, "01" and " 1"
  // are false. A number is true when it is not zero, so 0.5 counts, and a date reads as false.
  const std::vector<Case> cases = {
      {DT::IS_TEXT, "Yes", '1'},        {DT::IS_TEXT, "-5", '0'},    {DT::IS_TEXT, "", '0'},
      {DT::IS_TEXT, "نعم", '1'},        {DT::IS_LOGIC, "1", '1'},    {DT::IS_LOGIC, "2", '1'},
      {DT::IS_LOGIC, "10", '1'},        {DT::IS_LOGIC, "Y", '1'},    {DT::IS_LOGIC, "1 ", '1'},
      {DT::IS_LOGIC, "01", '0'},        {DT::IS_LOGIC, " 1", '0'},   {DT::IS_LOGIC, "", '0'},
      {DT::IS_UNKNOWN, "1", '1'},       {DT::IS_NUMBER, "0.5", '1'}, {DT::IS_NUMBER, "0", '0'},
      {DT::IS_DATE, "2024-01-05", '0'},
  };
  for (const Case& c : cases) {
    O_Value value(c.type);
    // Text stores the characters as given, so odd forms such as " 1" reach AsLogic; AsText would
    // first bring a logic value to "0" or "1".
    value.Text(c.text);
    EXPECT_EQ(value.AsLogic(), c.expected) << static_cast<int>(c.type) << " '" << c.text << "'";
  }
}

TEST(ValueTest, LogicWriting) {
  O_Value text(DT::IS_TEXT);
  // Starts from a filled text to show that writing false empties it instead of storing "0".
  text.AsText("something");
  text.AsLogic('0');
  EXPECT_EQ(text.Text(), "");
  text.AsLogic('1');
  EXPECT_EQ(text.Text(), "1");

  O_Value date(DT::IS_DATE);
  date.AsDate("2024-01-05");
  // A date cannot hold a truth value, so even writing true wipes the date that was there.
  date.AsLogic('1');
  EXPECT_EQ(date.Text(), "");

  O_Value logic(DT::IS_LOGIC);
  // A character other than '1' is stored as "0", which keeps the text of a logic value to the two
  // known forms.
  logic.AsLogic('X');
  EXPECT_EQ(logic.Text(), "0");
  logic.AsText("1abc");
  EXPECT_EQ(logic.Text(), "1");
  logic.Asboolean(false);
  EXPECT_EQ(logic.Text(), "0");

  O_Value number(DT::IS_NUMBER);
  number.AsLogic('1');
  EXPECT_EQ(number.AsNum(), 1);
}

TEST(ValueTest, DatesAndSerials) {
  O_Value date(DT::IS_DATE);
  date.AsDate("2023-03-15");
  // A date's number is a serial day count, so 45001 below is the following day, 2023-03-16.
  EXPECT_EQ(date.AsNum(), 45000);
  EXPECT_EQ(date.AsText(), "2023-03-15");
  date.AsNum(45001);
  EXPECT_EQ(date.Text(), "2023-03-16");

  O_Value partial(DT::IS_DATE);
  // Day 00 makes the date incomplete; it has no serial and reads as 0.
  partial.AsDate("2023-03-00");
  EXPECT_EQ(partial.AsNum(), 0);

  O_Value number(DT::IS_NUMBER);
  // A number value keeps the serial, not the date text, and turns it back into a date when asked.
  number.AsDate("2023-03-15");
  EXPECT_EQ(number.Text(), "45000");
  EXPECT_EQ(number.AsDate(), "2023-03-15");
}

TEST(ValueTest, TextViewsOfOtherTypes) {
  auto number = O_Value::Create_Num(12.5L);
  EXPECT_EQ(number->AsText(), "12.5");
  EXPECT_EQ(number->AsInt(), 12);
  // The fraction is cut off towards zero; rounding down would give -13.
  auto negative = O_Value::Create_Num(-12.9L);
  EXPECT_EQ(negative->AsInt(), -12);

  auto logic = O_Value::Create_Logic('1');
  EXPECT_EQ(logic->AsText(), "1");
  EXPECT_EQ(logic->AsNum(), 1);

  O_Value time(DT::IS_TIME);
  // The stored text is there, but the text and number views of a time value do not convert it and
  // give empty and 0.
  time.Text("10:00");
  EXPECT_EQ(time.AsText(), "");
  EXPECT_EQ(time.AsNum(), 0);

  O_Value memo(DT::IS_MEMO);
  memo.Text("a\r\nb");
  // This view puts a blank in place of the line break, while the held text still has two lines.
  EXPECT_EQ(memo.AsMemoText(), "a b");
  EXPECT_EQ(memo.AsNum(), 0);
  EXPECT_EQ(memo.line_count(), 2);
}

TEST(ValueTest, MemoLines) {
  O_Value memo(DT::IS_MEMO);
  memo.Text("a");
  // The open last line is closed with a line break before the new one is added, so "a" and "b" do
  // not run together.
  memo.add2memo("b");
  EXPECT_EQ(memo.Text(), "a\r\nb\r\n");

  O_Value blank(DT::IS_MEMO);
  // A memo with only blanks and line breaks counts as empty: the new lines replace it instead of
  // following it.
  blank.Text(" \r\n ");
  blank.add2memo_lines({"x", "y"});
  EXPECT_EQ(blank.Text(), "x\r\ny\r\n");

  // The whole memo is replaced; the empty item becomes an empty line, hence the two line breaks in
  // a row.
  blank.AsMemo({"1", "", "3"});
  EXPECT_EQ(blank.Text(), "1\r\n\r\n3\r\n");
}

TEST(ValueTest, Comparisons) {
  struct Case {
    DT type;
    std::string a, b;
    T_Logic equal, greater, less;
  };
  // Equal and greater can both be '1' for texts: equality ignores case and trailing blanks, while
  // greater goes by bytes, where 'a' (0x61) is above 'A' (0x41). Numbers compare by amount, so
  // "10" is above "9". Dates compare as text, so "2024-01-05" is below "2024-1-5" at the sixth
  // character. The time row is not even equal to itself.
  const std::vector<Case> cases = {
      {DT::IS_TEXT, "abc ", "ABC", '1', '1', '0'},
      {DT::IS_TEXT, "abc", "ABC", '1', '1', '0'},  // byte order for greater
      {DT::IS_TEXT, "  ", "", '1', '1', '0'},
      {DT::IS_TEXT, "أ", "ب", '0', '0', '1'},
      {DT::IS_NUMBER, "10", "9", '0', '1', '0'},
      {DT::IS_NUMBER, "2.50", "2.5", '1', '0', '0'},
      {DT::IS_MEMO, "a", "A", '0', '0', '0'},
      {DT::IS_DATE, "2024-01-05", "2024-1-5", '0', '0', '1'},
      {DT::IS_LOGIC, "1", "0", '0', '1', '0'},
      {DT::IS_LOGIC, "0", "1", '0', '0', '1'},
      {DT::IS_TIME, "1", "1", '0', '0', '0'},
  };
  for (const Case& c : cases) {
    // Names the pair in every failure of this pass, since the checks below print only '0' or '1'.
    SCOPED_TRACE(c.a + " vs " + c.b);
    O_Value a(c.type), b(c.type);
    a.Text(c.a);
    b.Text(c.b);
    EXPECT_EQ(a.Is_Equal(b), c.equal);
    EXPECT_EQ(a.Is_Greater(b), c.greater);
    EXPECT_EQ(a.Is_Less(b), c.less);
    // The expected result is built from the row's own columns, so the combined comparisons must
    // agree with the single ones for each type.
    EXPECT_EQ(a.Is_Equal_Greater(b), c.equal == '1' || c.greater == '1' ? '1' : '0');
    EXPECT_EQ(a.Is_Equal_Less(b), c.equal == '1' || c.less == '1' ? '1' : '0');
  }
}

TEST(ValueTest, NearestMatch) {
  auto sal = O_Value::Create_Text("SAL");
  auto salary = O_Value::Create_Text("salary");
  auto empty = O_Value::Create_Text("");
  // The test has a direction: the value's own text must begin the other's, ignoring case. "SAL"
  // begins "salary" but not the other way round, and an empty text matches nothing here.
  EXPECT_EQ(sal->Is_Equal_Nearest(*salary), '1');
  EXPECT_EQ(salary->Is_Equal_Nearest(*sal), '0');
  EXPECT_EQ(empty->Is_Equal_Nearest(*salary), '0');
}

TEST(ValueTest, Emptiness) {
  O_Value logic(DT::IS_LOGIC);
  logic.AsLogic('0');
  EXPECT_FALSE(logic.value_is_empty());  // "0" is a value
  O_Value text(DT::IS_TEXT);
  // A control character counts as nothing, just like the blanks around it.
  text.Text("\t\x01 ");
  EXPECT_TRUE(text.value_is_empty());
  EXPECT_EQ(text.Is_Empty(), '1');
  O_Value number(DT::IS_NUMBER);
  // A small amount must not be rounded away to empty.
  number.AsNum(0.001L);
  EXPECT_TRUE(number.value_not_empty());
  O_Value image(DT::IS_IMAGE);
  EXPECT_TRUE(image.value_is_empty());
  // An image always has a stream, so its emptiness depends on the bytes in it and not on the
  // pointer.
  image.Asstream()->Write("x");
  EXPECT_FALSE(image.value_is_empty());
  O_Value object(DT::IS_OBJECT);
  EXPECT_TRUE(object.value_is_empty());
  O_Plain_Object held;
  object.Asobject(&held);
  EXPECT_FALSE(object.value_is_empty());
}

// A referenced object belongs to its caller: no type change, Clear or destruction of the value may
// free it (the sanitizers report a double free or use after free if one does). The value's own
// stream is freed with it (a leak is reported otherwise).
TEST(ValueTest, ChangingTypeFreesOnlyWhatTheValueOwns) {
  for (DT referencing : {DT::IS_FLDS, DT::IS_OBJECT}) {
    // Owned outside the inner block, so the value is destroyed first and the object can still be
    // read afterwards.
    auto held = std::make_unique<O_Object>();
    held->Class_Id = "KEPT";
    {
      O_Value value(referencing);
      value.Asobject(held.get());
      EXPECT_EQ(value.Asobject(), held.get());
      // The value now makes a stream of its own, and Asobject gives that stream instead of the
      // caller's object.
      value.Data_Type(DT::IS_IMAGE);
      ASSERT_NE(value.Asstream(), nullptr);
      EXPECT_EQ(value.Asobject(), value.Asstream());
      // Going back frees the stream and does not bring the earlier reference back, so it has to be
      // set again.
      value.Data_Type(referencing);
      EXPECT_EQ(value.Asobject(), nullptr);
      EXPECT_EQ(value.Asstream(), nullptr);
      value.Asobject(held.get());
      value.Clear();
      EXPECT_EQ(value.Asobject(), nullptr);
      value.Asobject(held.get());
      value.Data_Type(DT::IS_TEXT);
      value.Data_Type(referencing);
      // Leaves a reference in place at the end of the block so that the destructor meets one too.
      value.Asobject(held.get());
    }
    EXPECT_EQ(held->Class_Id, "KEPT");
  }
}

TEST(ValueTest, ImageValueKeepsItsOwnStream) {
  O_Value image(DT::IS_IMAGE);
  T_Stream* own = image.Asstream();
  O_Plain_Object other;
  // Ignored for an image: taking the pointer would lose the value's own stream and mix up who
  // frees what.
  image.Asobject(&other);
  EXPECT_EQ(image.Asobject(), own);

  T_Stream source;
  source.file_ext("png");
  source.Write("\x89PNG");
  // Copies the bytes and the kind instead of keeping the pointer; the source is a local object
  // that the value must not own.
  image.Asstream(&source);
  EXPECT_EQ(image.Asstream()->Bytes(), "\x89PNG");
  EXPECT_EQ(image.Asstream()->stream_Type, t_stream_Type::stPng);
  image.Clear();
  // Clear empties the stream but keeps the object, so a pointer obtained earlier still refers to
  // it.
  EXPECT_EQ(image.Asstream(), own);
  EXPECT_EQ(own->Size(), 0U);

  O_Value text(DT::IS_TEXT);
  text.Asstream(&source);  // a value without a stream takes none
  EXPECT_EQ(text.Asstream(), nullptr);
}

TEST(ValueTest, AssignConvertsIntoTheTargetType) {
  auto number = O_Value::Create_Num(42);
  O_Value text(DT::IS_TEXT);
  // Assign_Value keeps the target's type and converts the content, while Assign further down takes
  // over the source's type too and turns the text value into a number.
  text.Assign_Value(number.get());
  EXPECT_EQ(text.Text(), "42");
  // A null source changes nothing; it does not clear the target.
  text.Assign(nullptr);
  EXPECT_EQ(text.Text(), "42");

  O_Value copy(DT::IS_TEXT);
  copy.Assign(number.get());
  EXPECT_EQ(copy.Data_Type(), DT::IS_NUMBER);
  EXPECT_EQ(copy.AsNum(), 42);

  T_Stream stream;
  stream.file_ext("jpg");
  stream.Write("jpegdata");
  auto image = O_Value::Create_stream(&stream);
  O_Value image_copy(DT::IS_TEXT);
  image_copy.Assign(image.get());
  EXPECT_EQ(image_copy.Asstream()->Bytes(), "jpegdata");
  EXPECT_NE(image_copy.Asstream(), image->Asstream());
  // Assigning a value to itself must not empty its stream before reading from it.
  image_copy.Assign(&image_copy);
  EXPECT_EQ(image_copy.Asstream()->Bytes(), "jpegdata");

  O_Plain_Object held;
  O_Value object(DT::IS_OBJECT);
  object.Asobject(&held);
  O_Value object_copy(DT::IS_TEXT);
  object_copy.Assign(&object);
  EXPECT_EQ(object_copy.Asobject(), nullptr);  // a reference is not copied
}

TEST(ValueTest, AssigningANumberGivesItsWrittenOutTextWhateverTheSourceHeld) {
  // Sources held as typed (Value_Text stores a text as it is): the target always ends up with the
  // number written out by the system, and tells its listener only when its text changes. A source
  // kept as no finite number ("NaN", "INF") gives the target that amount, as AsNum keeps it, not the 0
  // it reads as: a record of copies must still be refused by the database layer.
  const char* held[] = {"", "0", "12", "-5", "007", "1.50", "-0", "123456789012345", "1234567890123456",
                        "2.5", "NaN", "INF", " -inf ", "12abc"};
  for (const char* source_text : held) {
    for (const char* target_text : {"", "0", "12", "7", "NaN"}) {
      O_Value source(DT::IS_NUMBER);
      // Value_Text skips the conversion that AsText makes, so forms such as "007" or "1.50" are
      // really held by the source.
      source.Value_Text(source_text);
      O_Value target(DT::IS_NUMBER), expected(DT::IS_NUMBER);
      target.Value_Text(target_text);
      // Both values start from the same text, because whether a write counts as a change depends
      // on what was there. With "007" into "7" the number is already 7, so neither text nor count
      // may move.
      expected.Value_Text(target_text);
      int told = 0, expected_told = 0;
      target.OnChange = [&](O_Persistent*) { ++told; };
      expected.OnChange = [&](O_Persistent*) { ++expected_told; };
      target.Assign(&source);
      // Filled only for a held text that stands for no finite number; an ordinary source falls
      // back to its AsNum.
      const std::optional<long double> odd = Held_Non_Finite(source_text);
      expected.AsNum(odd ? *odd : source.AsNum());
      EXPECT_EQ(target.Text(), expected.Text()) << source_text << " into " << target_text;
      EXPECT_EQ(told, expected_told) << source_text << " into " << target_text;
    }
  }
  // A text takes a memo's or another text's text as it is held, and tells its listener as typing
  // the text into it does, even when the text is the same.
  O_Value memo(DT::IS_MEMO), text(DT::IS_TEXT);
  // The outer blanks and the line break show that the text is taken over without trimming or
  // joining lines.
  memo.Text(" two\r\nlines ");
  int told = 0;
  text.OnChange = [&](O_Persistent*) { ++told; };
  text.Assign_Value(&memo);
  EXPECT_EQ(text.Text(), " two\r\nlines ");
  text.Assign_Value(&memo);
  EXPECT_EQ(told, 2);
}

// A number value takes a text it is given, or another value's, as its own when that text is already
// what the system writes for the number, and reads its text back without writing the number out
// again. Every read and write must still give Num2Text of the number, whatever the text held: the
// edges of that shortcut (fifteen digits, trailing and leading zeros, small fractions) and texts made
// at random.
TEST(ValueTest, NumberTextsReadAndWrittenAsTheNumberWrittenOut) {
  std::vector<std::string> texts = {"0", "-0", "00", "0.", ".5", "-.5", "0.5", "-0.5", "0.05", "0.005", "0.0005",
                                    "0.001", "0.0001", "0.00012", "1.10", "1.0", "01", "-01.5", "1e5", "1E-3", "",
                                    "-", "+5", " 5", "5 ", "1,250.5", "123456789012345", "-123456789012345",
                                    "1234567890123456", "12345678901234.5", "1234567890123.45", "1.23456789012345",
                                    "1.234567890123456", "0.123456789012345", "0.0123456789012345", "999999999999999",
                                    "999999999999999.9", "0.1", "0.3", "2.675", "1.005", "NaN", "INF"};
  // A fixed seed makes the same texts on each run, since the standard defines this generator's
  // sequence, so a failure can be repeated.
  std::mt19937 random(57);
  // Gives n random digits; unless a leading zero is allowed, a first '0' becomes '1' so that the
  // number keeps its full length.
  const auto digits = [&random](int n, bool leading_zero) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + random() % 10);
    if (!leading_zero && !d.empty() && d[0] == '0') d[0] = '1';
    return d;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string t = random() % 4 == 0 ? "-" : "";
    // Zero to 17 digits, which falls on both sides of the fifteen-digit edge.
    const int whole = static_cast<int>(random() % 18);
    t += whole == 0 || random() % 5 == 0 ? "0" : digits(whole, random() % 8 == 0);
    if (random() % 4 != 0) {
      // One time in three, up to five zeros follow the point, to produce small fractions such as
      // 0.0005.
      t += "." + std::string(random() % 3 == 0 ? random() % 6 : 0, '0');
      // Zero digits are possible here, which can leave a text that ends in its point, such as
      // "12.".
      t += digits(static_cast<int>(random() % 18), true);
      if (random() % 6 == 0) t += "0";
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    // The reference result: the text goes to a number and back with no value object involved, so
    // no shortcut in the value can affect it.
    const std::string written = Num2Text(Text2Num(t));
    O_Value held(DT::IS_NUMBER);
    held.Value_Text(t);
    EXPECT_EQ(held.AsText(), written) << t;

    O_Value typed(DT::IS_NUMBER), expected_typed(DT::IS_NUMBER);
    typed.AsText(t);
    // Typed input may carry thousands separators, so the reference drops the commas first:
    // "1,250.5" is typed as 1250.5. The raw text held above gets no such treatment.
    expected_typed.AsNum(Text2Num(Remove_Commas(t)));
    EXPECT_EQ(typed.Text(), expected_typed.Text()) << t;

    // Empty and "0" both read as 0 but are different texts, so copying a zero over each shows
    // whether an unchanged number leaves the old text alone.
    for (const char* before : {"", "0", "12.5"}) {
      O_Value copy(DT::IS_NUMBER), expected(DT::IS_NUMBER);
      copy.Value_Text(before);
      expected.Value_Text(before);
      int told = 0, expected_told = 0;
      copy.OnChange = [&](O_Persistent*) { ++told; };
      expected.OnChange = [&](O_Persistent*) { ++expected_told; };
      copy.Assign_Value(&held);
      const std::optional<long double> odd = Held_Non_Finite(t);
      expected.AsNum(odd ? *odd : Text2Num(t));
      EXPECT_EQ(copy.Text(), expected.Text()) << t << " over " << before;
      EXPECT_EQ(told, expected_told) << t << " over " << before;
    }
  }
}

TEST(ValueTest, PersistedPropertiesRestoreAStoredText) {
  // Stored definitions write Value_Text, Value_Num, Value_Logic and Value_Date in this order.
  O_Value text(DT::IS_TEXT);
  text.Value_Text("Hello");
  // On a text value these two writes empty what Value_Text stored, so the date write has to come
  // last: it puts the text back, and takes "Hello" although it is no date.
  text.Value_Num(0);
  text.Value_Logic('0');
  EXPECT_EQ(text.Text(), "");
  text.Value_Date("Hello");
  EXPECT_EQ(text.AsText(), "Hello");

  O_Value number(DT::IS_NUMBER);
  number.Value_Num(3.25L);
  EXPECT_EQ(number.Value_Text(), "3.25");
}

TEST(ValuesListTest, DeleteHandsOverAndAssignAppends) {
  O_Values values;
  values.Add(O_Value::Create_Text("a"));
  values.Add(O_Value::Create_Num(2));
  // Delete passes ownership to the caller and closes the gap, so the number moves to index 0.
  std::unique_ptr<O_Value> removed = values.Delete(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->AsText(), "a");
  EXPECT_EQ(values.count(), 1);

  O_Values other;
  other.Add(O_Value::Create_Date("2024-01-05"));
  other.Add(O_Value::Create_Logic('1'));
  // Assign adds to the list instead of replacing it: one value left plus two gives three.
  values.Assign(other);
  ASSERT_EQ(values.count(), 3);
  EXPECT_EQ(values.Get_Item(0)->AsNum(), 2);
  EXPECT_EQ(values.Get_Item(1)->Data_Type(), DT::IS_DATE);
  EXPECT_EQ(values.Get_Item(1)->AsDate(), "2024-01-05");
  // The copies are separate objects, so each list can free its own.
  EXPECT_NE(values.Get_Item(1), other.Get_Item(0));

  values.Set_Item(0, O_Value::Create_Text("new"));
  EXPECT_EQ(values.Get_Item(0)->AsText(), "new");
  values.Insert(0, O_Value::Create_Text("first"));
  EXPECT_EQ(values.Get_Item(0)->AsText(), "first");
  EXPECT_THROW(values.Get_Item(10), std::out_of_range);

  // Four values become eight. The number to copy must be fixed before the first append; a loop
  // that kept reading the growing count would not end.
  values.Assign(values);
  EXPECT_EQ(values.count(), 8);
}

TEST(TextTest, LanguageChoiceAndNotifications) {
  O_Text text("عربي", "Latin");
  struct Case {
    T_Language language;
    std::string expected;
  };
  // There are only two texts: Arabic picks the first, and the other languages listed, even
  // LANG_NONE, fall back to the second.
  for (const Case& c : std::vector<Case>{{T_Language::ARABIC, "عربي"},
                                         {T_Language::LATIN, "Latin"},
                                         {T_Language::LANG_02, "Latin"},
                                         {T_Language::LANG_NONE, "Latin"}}) {
    EXPECT_EQ(text.Get(c.language), c.expected);
  }

  Change_Counter counter;
  counter.Attach(text);
  // Writing follows the same choice as reading, so a third language overwrites the Latin text.
  text.Put(T_Language::LANG_03, "Other");
  EXPECT_EQ(text.LText(), "Other");
  text.Put(T_Language::ARABIC, "آخر");
  EXPECT_EQ(text.AText(), "آخر");
  EXPECT_EQ(counter.calls, 2);
  // Both texts change but the listener is told once.
  text.Assign("a", "b");
  EXPECT_EQ(counter.calls, 3);
  // Clear empties both texts without telling the listener, so the count stays at 3.
  text.Clear();
  EXPECT_EQ(counter.calls, 3);
  EXPECT_EQ(text.AText(), "");
  EXPECT_EQ(text.LText(), "");
}

TEST(TextTest, TextListAndIdText) {
  O_Text_List list;
  list.Add_Text("أ", "A");
  // The list takes ownership of a text made elsewhere, while Add_Text builds one from the two
  // strings.
  list.Add(std::make_unique<O_Text>("ب", "B"));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.Arab_Text(1), "ب");
  EXPECT_EQ(list.Latin_Text(0), "A");

  o_id_text message(-1074);
  message.Text.Assign("مستخدمة", "used before");
  EXPECT_EQ(message.Id, -1074);
  EXPECT_EQ(message.Text.Get(T_Language::LATIN), "used before");
}

TEST(CodeTextTest, EntriesByCode) {
  O_Code_text_List list;
  // Reading an unknown code adds an entry for it, under the code in capitals, with enough empty
  // texts to reach index 3, which makes four.
  EXPECT_EQ(list.Get_Text("ab", 3), "");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.Get_Item(0)->code, "AB");
  EXPECT_EQ(list.Get_Item(0)->texts().size(), 4U);

  o_code_text* empty_code = list.Add_Text("", "empty code");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(empty_code, list.Get_Item(1));
  EXPECT_EQ(list.Get_Item_By_Code("000"), empty_code);  // an empty value matches an empty code

  // A blank first text is refused with null and adds no entry, even when a second text is given as
  // in the next call.
  EXPECT_EQ(list.Add_Text("x", "  "), nullptr);
  EXPECT_EQ(list.Add_2_Text("y", "", "second"), nullptr);
  EXPECT_EQ(list.count(), 2);

  o_code_text* c = list.Add_2_Text("c1", "Cash", "نقدية");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->text2(), "نقدية");
  // The search covers the code as well as the texts and ignores case.
  EXPECT_EQ(list.Get_Item_By_any_text("cash"), c);
  EXPECT_EQ(list.Get_Item_By_any_text("C1"), c);
  EXPECT_EQ(list.Get_Item_By_any_text("none"), nullptr);
  list.set_text("ab", 0, "first");
  EXPECT_EQ(list.Get_Text("AB", 0), "first");
  EXPECT_EQ(list.Get_Item_Index("zz"), -1);
}

TEST(StreamTest, ImageKindFromFirstBytes) {
  struct Case {
    std::string bytes;
    t_stream_Type expected;
  };
  // The known signatures are filled up to twelve bytes, the least that is examined: the same PNG
  // start with eleven bytes, or a bare "BM", is not recognised.
  const std::vector<Case> cases = {
      {"BM" + std::string(10, 'x'), t_stream_Type::stBmp},
      {std::string("\xFF\xD8\xFF", 3) + std::string(9, 'x'), t_stream_Type::stjpg},
      {"GIF89a" + std::string(6, 'x'), t_stream_Type::stGif},
      {std::string("\x89PNG\r\n\x1A\n", 8) + std::string(4, 'x'), t_stream_Type::stPng},
      {std::string("\x89PNG\r\n\x1A\n", 8) + std::string(3, 'x'), t_stream_Type::stAny},  // 11 bytes
      {"BM", t_stream_Type::stAny},
      {std::string(12, 'x'), t_stream_Type::stAny},
  };
  for (const Case& c : cases) {
    T_Stream stream;
    stream.Write(c.bytes);
    EXPECT_EQ(Stream_Image_Type(stream), c.expected) << c.bytes;
  }
}

TEST(StreamTest, TextForm) {
  T_Stream empty;
  EXPECT_TRUE(empty.stream2text().starts_with("ANY."));

  T_Stream stream;
  stream.file_ext("png");
  EXPECT_EQ(stream.stream_Type, t_stream_Type::stPng);
  // The length is given because the first byte is NUL, at which a plain literal would end.
  std::string bytes("\x00\x01\x02\xFF\xFE\x7F\x80", 7);
  stream.Write(bytes);
  std::string text = stream.stream2text();
  EXPECT_TRUE(text.starts_with("png."));
  // The first four characters are the extension and its dot; the bytes follow in text form.
  EXPECT_EQ(text.substr(4), stream_to_text(0, stream));

  T_Stream back;
  back.load_from_text(text);
  EXPECT_EQ(back.Bytes(), bytes);
  EXPECT_EQ(back.file_ext(), "png");
  EXPECT_EQ(back.stream_Type, t_stream_Type::stPng);
  // Loading leaves the position at the start, so the stream can be read at once.
  EXPECT_EQ(back.Position(), 0U);

  T_Stream copy;
  copy.Assign(&back);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Bytes(), bytes);
  EXPECT_EQ(copy.file_ext(), "png");
}

TEST(StreamTest, ReadWriteAndPosition) {
  T_Stream stream;
  stream.Write("abcdef");
  stream.Position(2);
  char buffer[3] = {};
  EXPECT_EQ(stream.Read(buffer, 3), 3U);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  // The first read moved from 2 to 5, so only "f" is left; a short read returns the number of
  // bytes it got.
  EXPECT_EQ(stream.Read(buffer, 3), 1U);
  // Position 8 is two past the end of the six bytes. The write fills the gap with two zero bytes,
  // which makes nine in all.
  stream.Position(8);
  stream.Write("z");
  EXPECT_EQ(stream.Bytes(), std::string("abcdef\0\0z", 9));
  // Cutting the stream pulls the position back from 9 to the new end.
  stream.Set_Size(3);
  EXPECT_EQ(stream.Position(), 3U);
}

// Gives an empty, existing folder under ZYL_TEST_OUTPUT, or under the system's temporary folder
// when that is not set. Whatever the folder held is deleted, so each test needs a name of its own.
std::filesystem::path Test_Folder(const std::string& name) {
  const char* root = std::getenv("ZYL_TEST_OUTPUT");
  std::filesystem::path folder =
      std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(StreamTest, Files) {
  std::filesystem::path folder = Test_Folder("values_stream");
  std::string picture = (folder / "logo.Jpg").string();
  {
    // The block closes the file, so its bytes are written out before the stream loads it.
    std::ofstream out(picture, std::ios::binary);
    out << std::string("\xFF\xD8\xFF\xE0 jpeg", 9);
  }
  T_Stream stream;
  stream.loadfromfile(picture);
  EXPECT_EQ(stream.file_ext(), "Jpg");
  // Nine bytes are too few for the check of first bytes, so the kind comes from the extension,
  // whose capital does not matter and is kept in file_ext.
  EXPECT_EQ(stream.stream_Type, t_stream_Type::stjpg);
  EXPECT_EQ(stream.Size(), 9U);

  std::string saved = (folder / "logo.txt").string();
  stream.save2text_file(saved);
  // Opened in binary so that no line-end conversion can alter the comparison.
  std::ifstream in(saved, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, stream.stream2text());

  T_Stream missing;
  // A file that cannot be opened throws instead of leaving an empty stream; the save below fails
  // in the same way because its folder does not exist.
  EXPECT_THROW(missing.loadfromfile((folder / "none.bmp").string()), std::system_error);
  EXPECT_THROW(stream.save2text_file((folder / "no" / "such" / "x.txt").string()), std::system_error);
}

}  // namespace
}  // namespace zyl
