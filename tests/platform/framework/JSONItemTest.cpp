/*
 * Feeds text to the JSONItem constructor and reads the result back through names, values and
 * children, then goes the other way by building items with setValue and add and comparing
 * toString. Some tests close the circle by parsing the written text again, so reader and writer
 * have to agree. Faults in the text, in a value or in the nesting of items are expected as
 * JSONException, while a wrong name or index has an exception type of its own.
 */
#include "platform/framework/JSONItem.h"

#include <gtest/gtest.h>

#include <cmath>

using framework::JSONException;
using framework::JSONItem;
using framework::Variant;

TEST(JSONItem, RejectsTextThatIsNotAJSONObjectOrArray) {
  // One bracket more than the limit. The case below closes them all again, so depth is the only
  // thing wrong with that text.
  const std::string nested(JSONItem::kMaxDepth + 1, '[');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"bare scalar", "42"},
      {"bare text", "\"a\""},
      {"truncated object", "{\"a\":1"},
      {"trailing comma", "[1,2,]"},
      {"text after the end", "{} x"},
      {"unquoted name", "{a:1}"},
      {"leading zero", "[01]"},
      {"lone minus", "[-]"},
      {"number out of range", "[1e999]"},
      {"control character in text", "[\"a\nb\"]"},
      {"unknown escape", "[\"\\q\"]"},
      {"unpaired surrogate", "[\"\\ud800\"]"},
      {"invalid UTF-8", "[\"\xC3\x28\"]"},
      {"overlong UTF-8", "[\"\xC0\xAF\"]"},
      {"byte-order mark", "\xEF\xBB\xBF{}"},
      {"nesting too deep", nested + std::string(JSONItem::kMaxDepth + 1, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The constructor does the parsing, so building the item is the whole test.
    EXPECT_THROW(JSONItem{c.text}, JSONException);
  }
}

TEST(JSONItem, ReadsValuesOfEveryKind) {
  JSONItem item(R"({"i":-12,"big":9007199254740993,"d":0.5,"e":1E3,"t":true,"f":false,"n":null,)"
                R"("s":"caf\u00e9 \ud83c\udf89 \"q\" \\ \/","a":[1,{"x":[]}],"i":7})");
  EXPECT_EQ(item.names(), (std::vector<std::string>{"i", "big", "d", "e", "t", "f", "n", "s", "a"}));
  EXPECT_EQ(item.value("i").int64Value(), 7);  // a repeated name: the last value, first place
  // This is 2^53 + 1, which a double cannot hold. Read by way of a double it would come back as
  // 9007199254740992.
  EXPECT_EQ(item.value("big").int64Value(), 9007199254740993LL);
  EXPECT_DOUBLE_EQ(item.value("d").doubleValue(), 0.5);
  EXPECT_DOUBLE_EQ(item.value("e").doubleValue(), 1000);
  EXPECT_TRUE(item.value("t").booleanValue());
  EXPECT_FALSE(item.value("f").booleanValue());
  EXPECT_TRUE(item.value("n").isNull());
  EXPECT_EQ(item.value("s").utf8(), "caf\xC3\xA9 \xF0\x9F\x8E\x89 \"q\" \\ /");
  auto array = item.child("a");
  ASSERT_TRUE(array && array->isArray());
  EXPECT_EQ(array->count(), 2);
  EXPECT_TRUE(array->valueAt(1).objectAs<JSONItem>()->child("x")->isArray());
  EXPECT_THROW(item.value("I"), framework::KeyNotFoundException);  // names are exact
  EXPECT_THROW(array->valueAt(2), framework::OutOfBoundsException);
}

TEST(JSONItem, BlankTextIsAnEmptyObject) {
  for (const char* text : {"", " \t\r\n"}) {
    JSONItem item(text);
    EXPECT_FALSE(item.isArray());
    EXPECT_EQ(item.count(), 0);
    EXPECT_EQ(item.toString(), "{}");
  }
}

TEST(JSONItem, WritesCompactAndIndentedForms) {
  auto item = JSONItem::create();
  item->setValue("name", "a\"b\n\x01");
  item->setValue("size", 3.25);
  auto list = JSONItem::createArray();
  list->add(int32_t(1));
  list->add(Variant());
  list->add(JSONItem::create());
  item->setValue("list", list);
  // Set after the list was put into the item, and still without effect: the form of the item on
  // which toString is called decides for the whole tree.
  list->setCompact(false);  // a child is written in its parent's form

  EXPECT_EQ(item->toString(), R"({"name":"a\"b\n\u0001","size":3.25,"list":[1,null,{}]})");
  item->setCompact(false);
  EXPECT_EQ(item->toString(),
            "{\n  \"name\": \"a\\\"b\\n\\u0001\",\n  \"size\": 3.25,\n"
            "  \"list\": [\n    1,\n    null,\n    {}\n  ]\n}");
  JSONItem reread(item->toString());
  EXPECT_EQ(reread.child("list")->count(), 3);
  EXPECT_EQ(reread.value("name").utf8(), "a\"b\n\x01");
}

// A zero written as "-0" could be read back as an integer, which has no negative zero. The
// fraction in "-0.0" keeps the value a Double, and with it the sign.
TEST(JSONItem, NegativeZeroKeepsItsSign) {
  auto item = JSONItem::createArray();
  item->add(-0.0);
  item->add(Variant(-0.0f));
  EXPECT_EQ(item->toString(), "[-0.0,-0.0]");
  JSONItem reread(item->toString());
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reread.valueAt(i).kind(), Variant::Kind::Double);
    // The sign bit is asked for because -0.0 == 0.0 holds, so a plain comparison would miss a lost
    // sign.
    EXPECT_TRUE(std::signbit(reread.valueAt(i).doubleValue()));
  }
}

TEST(JSONItem, RefusesValuesItCannotWrite) {
  auto item = JSONItem::create();
  EXPECT_THROW(item->setValue("date", framework::Date::now()), JSONException);
  EXPECT_THROW(item->setValue("self", item), JSONException);
  auto child = JSONItem::create();
  item->setValue("child", child);
  // The item already holds the child, so this would close a loop over two levels, which toString
  // could not finish writing.
  EXPECT_THROW(child->setValue("loop", item), JSONException);
  // A NaN is accepted when it is set and refused only when written, unlike the date above, which
  // is refused at once.
  item->setValue("nan", std::nan(""));
  EXPECT_THROW(item->toString(), JSONException);
  EXPECT_THROW(item->add(int32_t(1)), JSONException);  // an object with names is no array
}
