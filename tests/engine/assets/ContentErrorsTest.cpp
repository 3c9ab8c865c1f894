/*
 * Feeds broken content to the asset catalog and checks that the mistake is reported with its
 * place, while unaffected content stays usable. The table tests write a scratch folder per row,
 * call Initialize on it, and look for the row's error fragment in what was reported. Mistakes in
 * the catalog itself surface during Initialize, and mistakes inside an asset's file surface when
 * that asset is loaded. The catalog and the log are shared between rows, so the order of writing
 * files, initializing, clearing the log and loading decides which step an error is credited to.
 * The last two tests load well-formed content and check the values that come out.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/render/AnimationClip.h"

using namespace engine;
using namespace assets_test;

namespace {

class ContentErrorsTest : public testsupport::EngineTest {
protected:
    // The base class sets up first and tears down last, so type registration and the catalog reset
    // both happen inside its lifetime.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
    void TearDown() override {
        // The catalog is reached through static calls and outlives a test body, so without this
        // reset the next test would start with the content of this one.
        AssetCatalog::Reset();
        EngineTest::TearDown();
    }
    // Matches substrings, so a row can state just the telling part of a message and leave out
    // folder names that vary. An empty list gives false.
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// A broken entry costs only itself: Initialize still succeeds, the mistake is listed, and the good
// entry A beside it keeps working.
TEST_F(ContentErrorsTest, MalformedCatalogEntriesAreReportedAndLeftOut) {
    struct Case {
        const char* name;
        const char* json;  // one entry or folder rule
        // Chooses the array the row's json goes into: true makes it the only element of "folders",
        // false appends it to "entries" behind the good entry.
        bool folder;
        // Fragment that has to occur within a single line of InitErrors().
        const char* error;
    };
    // Entry rows expect index 1 because A holds index 0, while a folder rule stands alone at
    // folders[0]. Giving "size" without "md5" is enough for an entry to be judged as remote. The
    // file r.txt is not written for the remote rows, whose expected errors concern the size, the
    // md5 or the path instead.
    const Case cases[] = {
        {"no address", R"({"type": "text", "file": "a.txt"})", false,
         "entries[1]: an entry needs an \"address\""},
        {"no type", R"({"address": "B", "file": "a.txt"})", false,
         "entries[1] (B): an entry needs a \"type\""},
        {"unknown type", R"({"address": "B", "type": "movie", "file": "a.txt"})", false,
         "(B): unknown asset type \"movie\""},
        {"missing file", R"({"address": "B", "type": "text", "file": "gone.txt"})", false, "(B): "},
        {"missing file named", R"({"address": "B", "type": "text", "file": "gone.txt"})", false,
         "gone.txt: file does not exist"},
        {"labels not a list", R"({"address": "B", "type": "text", "file": "a.txt", "labels": "Config"})",
         false, "\"labels\" must be a list of texts"},
        {"part of an atlas", R"({"address": "B[c]", "type": "text", "file": "a.txt"})", false,
         "'[' and ']' are kept for sprites"},
        {"no file or data", R"({"address": "B", "type": "audio"})", false,
         "needs a \"file\" or an inline \"data\" description"},
        {"address taken", R"({"address": "A", "type": "text", "file": "b.txt"})", false,
         "entries[1] (A): the address \"A\" is already used by"},
        {"entry not an object", R"(42)", false, "entries[1]: an entry must be an object"},
        {"remote without md5", R"({"address": "B", "type": "text", "file": "r.txt", "size": 3})", false,
         "a remote entry needs both \"size\" and \"md5\""},
        {"remote md5 not hex",
         R"({"address": "B", "type": "text", "file": "r.txt", "size": 3, "md5": "xyz"})", false,
         "\"md5\" must be 32 hexadecimal digits"},
        {"remote size negative",
         R"({"address": "B", "type": "text", "file": "r.txt", "size": -1, "md5": "0123456789abcdef0123456789abcdef"})",
         false, "\"size\" must be a whole number of bytes"},
        {"remote size a text",
         R"({"address": "B", "type": "text", "file": "r.txt", "size": "3", "md5": "0123456789abcdef0123456789abcdef"})",
         false, "\"size\" must be a whole number of bytes"},
        {"remote without file",
         R"({"address": "B", "type": "text", "data": {}, "size": 3, "md5": "0123456789abcdef0123456789abcdef"})",
         false, "a remote entry needs a \"file\""},
        {"remote file leaves the folder",
         R"({"address": "B", "type": "text", "file": "x/../../etc/passwd", "size": 3, "md5": "0123456789abcdef0123456789abcdef"})",
         false, "must be a relative path below the catalog"},
        {"remote file absolute",
         R"({"address": "B", "type": "text", "file": "/etc/passwd", "size": 3, "md5": "0123456789abcdef0123456789abcdef"})",
         false, "must be a relative path below the catalog"},
        {"remote file an address",
         R"({"address": "B", "type": "text", "file": "http://x/y", "size": 3, "md5": "0123456789abcdef0123456789abcdef"})",
         false, "must be a relative path below the catalog"},
        {"folder missing", R"({"folder": "tables", "type": "text"})", true, "folders[0]: "},
        {"folder rule of unknown type", R"({"folder": "t", "type": "movie"})", true,
         "unknown asset type \"movie\""},
    };
    for (const auto& c : cases) {
        ScratchContent dir("entries");
        // These files exist so that a row fails for the reason it names: b.txt is present for the
        // row whose address is taken, and folder t for the rule whose type is unknown.
        dir.Write("a.txt", "alpha");
        dir.Write("b.txt", "beta");
        dir.Write("t/x.txt", "x");
        std::string entries = R"([{"address": "A", "type": "text", "file": "a.txt"})";
        // A folder row closes the array after A. An entry row adds its json first, so "entry not
        // an object" yields [{...A...}, 42]. The std::string around the comma is needed because
        // two C strings cannot be joined with +.
        entries += c.folder ? "]" : std::string(", ") + c.json + "]";
        std::string folders = c.folder ? std::string("[") + c.json + "]" : "[]";
        dir.Write("catalog.json", "{\"entries\": " + entries + ", \"folders\": " + folders + "}");
        // Cleared just before Initialize so that the error count below belongs to this row alone.
        log().Clear();
        // True despite the broken entry; the next test shows that false is the answer for a
        // catalog file that cannot be read as a whole.
        EXPECT_TRUE(AssetCatalog::Initialize(dir.path())) << c.name;
        EXPECT_TRUE(AnyContains(AssetCatalog::InitErrors(), c.error)) << c.name;
        EXPECT_TRUE(AnyContains(AssetCatalog::InitErrors(), "catalog.json")) << c.name;
        // A lower bound, since one mistake may be logged in more than one line.
        EXPECT_GE(log().Count(LogType::Error), 1u) << c.name;
        // The good entry is still there and loads.
        EXPECT_NE(AssetCatalog::LoadAsset<TextAsset>("A"), nullptr) << c.name;
        // Finding B would mean that an entry was reported as broken and still registered.
        EXPECT_FALSE(AssetCatalog::ContainsKey("B")) << c.name;
    }
}

// Covers two ways to have no catalog at all: the file is absent, then it is present but cut off.
// Both make Initialize return false.
TEST_F(ContentErrorsTest, UnreadableCatalogLeavesAnEmptyCatalog) {
    ScratchContent dir("catalog");
    EXPECT_FALSE(AssetCatalog::Initialize(dir.path()));
    EXPECT_TRUE(log().Contains(LogType::Error, "catalog.json: file does not exist"));

    // Neither the array nor the outer object is closed, so parsing fails for the whole file and no
    // single entry can be rescued.
    dir.Write("catalog.json", "{\"entries\": [");
    EXPECT_FALSE(AssetCatalog::Initialize(dir.path()));
    EXPECT_TRUE(log().Contains(LogType::Error, "catalog.json: malformed JSON"));
    // After a failed Initialize the catalog can still be queried: it has no keys, and loading an
    // address gives null.
    EXPECT_TRUE(AssetCatalog::PrimaryKeys().empty());
    EXPECT_EQ(AssetCatalog::LoadAsset("anything"), nullptr);
}

// Separates content that is no template at all, which loads as null, from a template with a faulty
// part, which still loads while the fault is logged with its path inside the file.
TEST_F(ContentErrorsTest, BadTemplateContentNamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* name;
        const char* content;
        // False just for the two rows whose file does not yield a JSON object; the other rows
        // still produce a GameObject.
        bool loads;
        const char* error;
    };
    // The expected texts spell out the path to the fault, such as components[0].fields.m_Damage.
    // In the out of range row, 99999999999 is a well-formed number but exceeds the 32-bit limit of
    // 2147483647. The row where T has T as its child must end in an error instead of endless
    // nesting, and the outer object still loads.
    const Case cases[] = {
        {"malformed JSON", R"({"name": )", false, "t.json: malformed JSON"},
        {"not an object", R"([1, 2])", false, "t.json: a template must be a JSON object, got an array"},
        {"unknown component type", R"({"components": [{"type": "NoSuchGun"}]})", true,
         "t.json: components[0]: unknown component type \"NoSuchGun\""},
        {"field of the wrong kind",
         R"({"components": [{"type": "TestGun", "fields": {"m_Damage": "lots"}}]})", true,
         "t.json: components[0].fields.m_Damage: expected an integer, got a string"},
        {"number out of range",
         R"({"components": [{"type": "TestGun", "fields": {"m_Damage": 99999999999}}]})", true,
         "components[0].fields.m_Damage: number 99999999999 out of range"},
        {"unknown field", R"({"components": [{"type": "TestGun", "fields": {"m_Dmg": 1}}]})", true,
         "components[0].fields.m_Dmg: no such field in TestGun"},
        {"unknown enumerator", R"({"components": [{"type": "TestGun", "fields": {"m_Mode": "Sideways"}}]})",
         true, "m_Mode: \"Sideways\" is not a value of this enumeration"},
        {"reference to nowhere",
         R"({"components": [{"type": "TestGun", "fields": {"m_Muzzle": {"ref": "Barrel/Tip"}}}]})", true,
         "m_Muzzle: no object at \"Barrel/Tip\""},
        {"missing asset",
         R"({"components": [{"type": "TestGun", "fields": {"m_Glow": "Materials/Missing"}}]})", true,
         "m_Glow: no asset has the address \"Materials/Missing\""},
        {"asset of the wrong type", R"({"components": [{"type": "TestGun", "fields": {"m_Glow": "Words"}}]})",
         true, "m_Glow: the asset \"Words\" is a TextAsset, not a Material"},
        {"unknown layer", R"({"layer": "Nope"})", true, "t.json: layer: no layer is named \"Nope\""},
        {"short position", R"({"position": [1, 2]})", true, "t.json: position: expected 3 numbers"},
        {"misspelt member", R"({"children": [{"nmae": "x"}]})", true, "children[0]: unknown member \"nmae\""},
        {"template that is not one", R"({"children": [{"template": "Words"}]})", true,
         "children[0].template: the asset \"Words\" is a TextAsset, not a template"},
        {"template of itself", R"({"children": [{"template": "T"}]})", true, "the asset refers to itself"},
        {"fields of a type without a reader",
         R"({"components": [{"type": "Transform", "fields": {"x": 1}}]})", true,
         "the component type \"Transform\" has no field reader"},
    };
    for (const auto& c : cases) {
        ScratchContent dir("template");
        dir.Write("t.json", c.content);
        // A valid asset of another type, which rows refer to where a Material or a template is
        // expected.
        dir.Write("words.txt", "words");
        dir.Write("catalog.json", R"({"entries": [
            {"address": "T", "type": "template", "file": "t.json"},
            {"address": "Words", "type": "text", "file": "words.txt"}]})");
        // Succeeds even when t.json is malformed, because the catalog entry pointing to it is in
        // order. ASSERT stops here, as the checks below mean nothing without a catalog.
        ASSERT_TRUE(AssetCatalog::Initialize(dir.path())) << c.name;
        // Clearing after Initialize means that the expected error has to be raised by loading the
        // template.
        log().Clear();
        GameObject* t = AssetCatalog::LoadAsset<GameObject>("T");
        EXPECT_EQ(t != nullptr, c.loads) << c.name;
        EXPECT_TRUE(log().Contains(LogType::Error, c.error))
            << c.name << "\n"
            << (log().Entries().empty() ? std::string("no log") : log().Entries()[0].message);
        // Has to come before the check below, which looks at what is left once the template is
        // gone.
        if (t != nullptr) AssetCatalog::UnloadAsset(t);
        // Two rows make the loader look at Words and reject it for its type. It must not stay
        // loaded afterwards, so a rejected reference may not keep its hold on the asset.
        EXPECT_FALSE(AssetCatalog::IsLoaded("Words")) << c.name;
    }
}

// Unlike templates, these assets are all or nothing: one fault in the file makes the load return
// null, and the log says why.
TEST_F(ContentErrorsTest, BadDataAndMetadataAnswerNone) {
    struct Case {
        const char* name;
        const char* entry;
        // Content of the file that the entry points to, written as it stands; "plain" in the
        // texture row is deliberately not an image.
        const char* file;
        const char* error;
    };
    // The entries are acceptable to the catalog, even the one with the unregistered record type,
    // so the faults appear on load. In the row with two curves for one field, the first curve
    // omits "path" and the second gives an empty one; both mean the same object, hence the clash
    // over Gun.p.
    const Case cases[] = {
        {"data field of the wrong kind",
         R"({"address": "X", "type": "data", "record": "TestUnitSet", "file": "x.json"})",
         R"({"m_Units": 5})", "x.json: m_Units: expected an array, got a number"},
        {"record of the wrong kind",
         R"({"address": "X", "type": "data", "record": "TestPreloadInfo", "file": "x.json"})",
         R"({"testDevices": "all"})", "x.json: testDevices: expected array"},
        {"unregistered record type",
         R"({"address": "X", "type": "data", "record": "Nobody", "file": "x.json"})", "{}",
         "x.json: no data type \"Nobody\" is registered"},
        {"audio without a length", R"({"address": "X", "type": "audio", "file": "x.json"})", "{}",
         "x.json: an audio clip needs a \"length\""},
        {"negative length", R"({"address": "X", "type": "audio", "file": "x.json"})", R"({"length": -1})",
         "cannot be negative"},
        {"animation clip without a length", R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"wrapMode": "Loop"})", "x.json: an animation clip needs a \"length\""},
        {"animation clip with a bad wrap mode",
         R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"length": 1, "wrapMode": "Sideways"})", "x.json: wrapMode"},
        {"animation clip whose curves are no list",
         R"({"address": "X", "type": "animationclip", "file": "x.json"})", R"({"length": 1, "curves": 3})",
         "x.json: curves: expected a list of curves, got a number"},
        {"animation curve without a property",
         R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"length": 1, "curves": [{"type": "Gun", "keys": [[0, 1]]}]})",
         "x.json: curves[0]: a curve needs a \"property\""},
        {"animation curve with keys of the wrong kind",
         R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"length": 1, "curves": [{"type": "Gun", "property": "p", "keys": [[0, 1, 2]]}]})",
         "x.json: curves[0].keys[0]: expected [time, value]"},
        {"animation curve without keys", R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"length": 1, "curves": [{"type": "Gun", "property": "p", "keys": []}]})",
         "x.json: curves[0]: a curve needs at least one key"},
        {"two animation curves for one field",
         R"({"address": "X", "type": "animationclip", "file": "x.json"})",
         R"({"length": 1, "curves": [{"type": "Gun", "property": "p", "keys": [[0, 1]]},
                                     {"path": "", "type": "Gun", "property": "p", "keys": [[0, 2]]}]})",
         "x.json: curves[1]: a second curve drives Gun.p"},
        {"atlas with a nameless sprite", R"({"address": "X", "type": "atlas", "file": "x.json"})",
         R"({"sprites": [{"rect": [0, 0, 1, 1]}]})",
         "x.json: sprites[0]: a sprite of an atlas needs a \"name\""},
        {"scene with bad objects", R"({"address": "X", "type": "scene", "file": "x.json"})",
         R"({"objects": 3})", "x.json: \"objects\" must be a list of objects"},
        {"texture that is no image", R"({"address": "X", "type": "texture", "file": "x.png"})", "plain",
         "x.png: not a PNG or JPEG image"},
        {"shader variants that are no list",
         R"({"address": "X", "type": "shadervariants", "file": "x.json"})", R"({"variants": 3})",
         "x.json: variants"},
        {"shader variants with a stray member",
         R"({"address": "X", "type": "shadervariants", "file": "x.json"})",
         R"({"variants": [], "shaders": []})", "unknown member \"shaders\""},
    };
    for (const auto& c : cases) {
        ScratchContent dir("data");
        std::string entry = c.entry;
        // The file name is taken from the entry's own text: an entry that mentions x.png gets its
        // content under that name, the others under x.json. A row using a third name would find no
        // file.
        dir.Write(entry.find("x.png") != std::string::npos ? "x.png" : "x.json", c.file);
        dir.Write("catalog.json", std::string("{\"entries\": [") + c.entry + "]}");
        ASSERT_TRUE(AssetCatalog::Initialize(dir.path())) << c.name;
        log().Clear();
        // The untyped load serves all rows, whose assets range from audio to shader variants.
        EXPECT_EQ(AssetCatalog::LoadAsset("X"), nullptr) << c.name;
        EXPECT_TRUE(log().Contains(LogType::Error, c.error))
            << c.name << "\n"
            << (log().Entries().empty() ? std::string("no log") : log().Entries()[0].message);
    }
}

// Loads a clip from inline "data" instead of a file, with both ways of writing a key: a [time,
// value] pair and an object with named members.
TEST_F(ContentErrorsTest, AnAnimationClipCarriesTheFieldsItsCurvesDriveAndItsEvents) {
    ScratchContent dir("clip");
    dir.Write("catalog.json", R"({"entries": [{"address": "Clip", "type": "animationclip",
        "data": {"length": 2, "wrapMode": "Loop", "curves": [
            {"path": "Arm/Tip", "type": "Gun", "property": "p", "keys": [[0, 0], [2, 4]]},
            {"type": "Gun", "property": "q", "keys": [{"time": 1, "value": 3}]}],
        "events": [{"time": 1.5, "functionName": "Reveal"}, {"time": 0.5, "functionName": "Pop"}]}}]})");
    ASSERT_TRUE(AssetCatalog::Initialize(dir.path()));
    auto* clip = AssetCatalog::LoadAsset<AnimationClip>("Clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].path, "Arm/Tip");
    // Keys (0, 0) and (2, 4) carry no slopes and are joined by a straight line rising 2 per unit,
    // so time 1 gives 2.
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(1.0f), 2.0f);
    // A curve that omits "path" gets an empty one.
    EXPECT_EQ(clip->curves()[1].path, "");
    EXPECT_EQ(clip->curves()[1].property, "q");
    // The only key lies at time 1 with value 3; asking for time 0, before that key, returns its
    // value.
    EXPECT_FLOAT_EQ(clip->curves()[1].curve.Evaluate(0.0f), 3.0f);
    // Events come in time order, whatever order the file lists them in.
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Pop");
    EXPECT_FLOAT_EQ(clip->events()[1].time, 1.5f);
}

TEST_F(ContentErrorsTest, PngTexturesTakeTheirSizeFromTheImage) {
    ScratchContent dir("png");
    // The explicit lengths are required: the pieces contain zero bytes, and a std::string built
    // from a bare literal would stop at the first one. The result is 8 + 8 + 8 + 5 = 29 bytes with
    // no pixel data, so the size can only come from the header.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                      std::string("\0\0\x01\x00\0\0\0\x40", 8) + std::string(5, '\0');
    // Found through the resources folder alone: the catalog is an empty object, and Load takes the
    // name below that folder without its extension.
    dir.Write("resources/key.png", png);
    dir.Write("catalog.json", "{}");
    ASSERT_TRUE(AssetCatalog::Initialize(dir.path()));
    auto* key = Resources::Load<Texture2D>("key");
    ASSERT_NE(key, nullptr);
    // PNG stores sizes as four bytes with the highest first, so 00 00 01 00 is 256 and 00 00 00 40
    // is 64. Reading them in the opposite order would fail here.
    EXPECT_EQ(key->width(), 256);
    EXPECT_EQ(key->height(), 64);
    // The texture keeps the file's bytes as they were, all 29 of them, not decoded pixels.
    EXPECT_EQ(key->bytes.size(), png.size());
}

}  // namespace
