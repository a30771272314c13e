/*
 * Pins the reader that turns a page script's JSON reply into a ScriptAnswer, and the functions
 * that turn that answer into a call's result. Parse takes one flat object of strings, booleans and
 * nulls with a boolean "ok", and throws PageError for the malformed replies listed here.
 * PressResultOf, FormSentOf, FormActionOf, PageTextOf and CheckSucceeded then throw PageError when
 * "ok" is false. The same exception type therefore covers both an unreadable reply and a readable
 * one that reports failure.
 */
#include "browser/script_answer.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/errors.h"

namespace {

using Text = std::optional<std::string>;

TEST(ScriptAnswer, ReadsTheMembersOfOneObject) {
  const struct {
    std::string json;
    bool ok;
    // Empty when the member is absent or null; "" in the reply stays a present, empty string.
    Text text;
    Text error;
  } cases[] = {
      {R"({"ok":true,"text":"sent","error":null})", true, "sent", {}},
      {R"( { "ok" : false , "error" : "Öğe yok" } )", false, {}, "Öğe yok"},
      {"{\"ok\":true,\"text\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"}", true, "a\"b\\c/d\b\f\n\r\t", {}},
      {R"({"ok":true,"text":"\u00c7\u011f \u20AC"})", true, "Çğ €", {}},
      {R"({"ok":true,"text":"\ud83d\ude00"})", true, "\xF0\x9F\x98\x80", {}},
      {R"({"ok":true,"text":"düz ₺ 😀"})", true, "düz ₺ 😀", {}},
      {R"({"ok":true,"text":""})", true, "", {}},
      {R"({"ok":true,"whole":"x","mark":null,"took":"1.5"})", true, {}, {}},
      {"{\"ok\":true}\r\n", true, {}, {}},
  };
  for (const auto& c : cases) {
    const ScriptAnswer answer = ScriptAnswer::Parse(c.json);
    EXPECT_EQ(answer.Ok(), c.ok) << c.json;
    EXPECT_EQ(answer.String("text"), c.text) << c.json;
    EXPECT_EQ(answer.String("error"), c.error) << c.json;
    EXPECT_EQ(answer.String("detail"), std::nullopt) << c.json;
  }
  // The duration travels as a string because a bare number is refused as a member value.
  EXPECT_EQ(ScriptAnswer::Parse(R"({"ok":true,"took":"1.5"})").String("took"), "1.5");
}

TEST(ScriptAnswer, RefusesAnythingElseSayingWhy) {
  const std::string why = "Sayfanın yanıtı okunamadı: ";
  // The reason shows which check fails first. A quoted "true" is a readable value and fails only
  // because 'ok' must be a boolean, while 1 is already refused as a kind of value. The bytes ED A0
  // 80 would encode the surrogate U+D800, which UTF-8 does not allow.
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"", "nesne yok"},
      {"null", "nesne yok"},
      {"\"ok\"", "nesne yok"},
      {"[{\"ok\":true}]", "nesne yok"},
      {"{}", "'ok' doğru/yanlış değil"},
      {R"({"ok":"true"})", "'ok' doğru/yanlış değil"},
      {R"({"ok":null})", "'ok' doğru/yanlış değil"},
      {R"({"ok":1})", "'ok' ne metin ne doğru/yanlış ne null"},
      {R"({"ok":true,"text":12})", "'text' ne metin ne doğru/yanlış ne null"},
      {R"({"ok":true,"text":{"a":"b"}})", "'text' ne metin ne doğru/yanlış ne null"},
      {R"({"ok":true,"text":["a"]})", "'text' ne metin ne doğru/yanlış ne null"},
      {R"({"ok":true,"text":tru})", "'text' ne metin ne doğru/yanlış ne null"},
      {R"({"ok":true,"ok":false})", "bir üye iki kez var"},
      {R"({"ok":true,"text":"a","text":"b"})", "bir üye iki kez var"},
      {R"({"ok":true})x)", "nesneden sonra fazlası var"},
      {R"({"ok":true}{"ok":false})", "nesneden sonra fazlası var"},
      {R"({"ok":true,})", "metin yok"},
      {R"({ok:true})", "metin yok"},
      {R"({"ok" true})", "':' yok"},
      {R"({"ok":true "text":"a"})", "'}' yok"},
      {R"({"ok":true)", "'}' yok"},
      {R"({"ok":true,"text":"abc)", "metin bitmeden yanıt bitti"},
      {"{\"ok\":true,\"text\":\"abc\\", "metin bitmeden yanıt bitti"},
      {"{\"ok\":true,\"text\":\"a\nb\"}", "metinde kaçışsız denetim karakteri"},
      {R"({"ok":true,"text":"\x41"})", "metinde geçersiz kaçış"},
      {R"({"ok":true,"text":"\u12"})", "metinde geçersiz kaçış"},
      {R"({"ok":true,"text":"\u12G4"})", "metinde geçersiz kaçış"},
      {R"({"ok":true,"text":"\u-123"})", "metinde geçersiz kaçış"},
      {R"({"ok":true,"text":"\U0041"})", "metinde geçersiz kaçış"},
      {R"({"ok":true,"text":"\ud83d"})", "metinde eşsiz vekil"},
      {R"({"ok":true,"text":"\ud83dx"})", "metinde eşsiz vekil"},
      {R"({"ok":true,"text":"\ud83d\u0041"})", "metinde eşsiz vekil"},
      {R"({"ok":true,"text":"\ud83d\ud83d"})", "metinde eşsiz vekil"},
      {R"({"ok":true,"text":"\ude00"})", "metinde eşsiz vekil"},
      {"{\"ok\":true,\"text\":\"\xC3\"}", "UTF-8 değil"},
      {"{\"ok\":true,\"text\":\"\xED\xA0\x80\"}", "UTF-8 değil"},
      {"{\"ok\":true,\"text\":\"" + std::string(64 * 1024 * 1024, 'a') + "\"}", "çok uzun"},
  };
  for (const auto& c : cases) {
    try {
      (void)ScriptAnswer::Parse(c.json);
      // Only the first 80 bytes are printed, since the last row is over 64 MiB.
      ADD_FAILURE() << c.json.substr(0, 80) << " was read";
    } catch (const PageError& e) {
      EXPECT_EQ(e.what(), why + c.error) << c.json.substr(0, 80);
    }
  }
}

TEST(ScriptAnswer, RefusesDeepNestingWithoutDescending) {
  // A reader that called itself for each bracket would go a million calls deep and could exhaust
  // the stack, ending the whole test program. An array is no allowed value, so the first bracket
  // is reason enough to refuse.
  const std::string deep = "{\"ok\":true,\"text\":" + std::string(1000000, '[') + "}";
  EXPECT_THROW((void)ScriptAnswer::Parse(deep), PageError);
}

TEST(ScriptAnswer, ABooleanIsNoString) {
  // Parse accepts the boolean; the error comes only when it is asked for as a string. It throws
  // instead of giving nullopt, so a wrong type is not taken for a missing member.
  const ScriptAnswer answer = ScriptAnswer::Parse(R"({"ok":true,"text":false})");
  try {
    (void)answer.String("text");
    ADD_FAILURE() << "a boolean was read as a string";
  } catch (const PageError& e) {
    EXPECT_STREQ(e.what(), "Sayfanın yanıtı okunamadı: 'text' metin değil");
  }
}

TEST(ScriptAnswer, EachCallReadsItsAnswerAndAFailedCallThrowsThePagesReason) {
  const auto read = [](const char* json) { return ScriptAnswer::Parse(json); };
  EXPECT_EQ(PressResultOf(read(R"({"ok":true,"text":"several","detail":"3"})")),
            (PressResult{PressOutcome::Several, "3"}));
  EXPECT_EQ(PressResultOf(read(R"({"ok":true,"text":"pressed"})")), (PressResult{PressOutcome::Pressed, ""}));
  EXPECT_TRUE(FormSentOf(read(R"({"ok":true,"text":"sent"})")));
  // "elsewhere" is a successful answer saying the form was not sent, so it gives false and does
  // not throw.
  EXPECT_FALSE(FormSentOf(read(R"({"ok":true,"text":"elsewhere"})")));
  EXPECT_EQ(FormActionOf(read(R"({"ok":true,"text":"https://pazar.example/a"})")), "https://pazar.example/a");
  EXPECT_EQ(FormActionOf(read(R"({"ok":true,"text":null})")), std::nullopt);
  const auto text = PageTextOf(read(R"({"ok":true,"text":"Fiyat","whole":"Fiyat gizli","mark":"7","took":"2.5"})"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->shown, "Fiyat");
  EXPECT_EQ(text->whole, "Fiyat gizli");
  EXPECT_EQ(text->mark, "7");
  EXPECT_EQ(text->took_ms, 2.5);
  EXPECT_EQ(PageTextOf(read(R"({"ok":true,"text":null})")), std::nullopt);

  // The page's own reason is passed on without the reader's prefix. The general message stands in
  // when no reason came, and also when "ok" is true but the text names no known outcome.
  const struct {
    const char* json;
    const char* error;
  } failures[] = {
      {R"({"ok":false,"error":"Öğe yok: kullanici"})", "Öğe yok: kullanici"},
      {R"({"ok":false})", "Sayfa işlemi yapamadı"},
      {R"({"ok":true,"text":"yapıldı"})", "Sayfa işlemi yapamadı"},
  };
  for (const auto& f : failures) {
    const ScriptAnswer answer = read(f.json);
    try {
      (void)PressResultOf(answer);
      ADD_FAILURE() << f.json;
    } catch (const PageError& e) {
      EXPECT_STREQ(e.what(), f.error) << f.json;
    }
  }
  // The reply also carries the text "sent", so a function that looked at the text before "ok"
  // would report success.
  for (const auto& call : std::initializer_list<std::function<void(const ScriptAnswer&)>>{
           CheckSucceeded, [](const ScriptAnswer& a) { (void)FormSentOf(a); },
           [](const ScriptAnswer& a) { (void)FormActionOf(a); }, [](const ScriptAnswer& a) { (void)PageTextOf(a); }}) {
    EXPECT_THROW(call(read(R"({"ok":false,"error":"x","text":"sent"})")), PageError);
  }
}

}  // namespace
