// Broken data files, as a careless editor or an attacker would write them: each ends the
// game with exit 2 and a message naming the file and the field, never with a signal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

using namespace robust;

namespace {

// A small map: start, finish and whatever objects the case adds. `mapFields` go in at the top.
std::string Map(const std::string& objects, const std::string& mapFields = "", const std::string& props = "") {
    // The arguments are pasted in as raw text, so their commas matter: mapFields must end with
    // one, props must begin with one, and objects must have none at either end, as the one after
    // object 2 is added here when objects is not empty. mapFields comes after the good sizes, so a
    // case that passes "height": 2147483647 has that key twice and counts on the later value being
    // read. Ids 1 and 2 are taken, so an added object needs another, such as 5.
    return R"({"width": 8, "height": 4, "tilewidth": 64, "tileheight": 64, "orientation": "orthogonal", )" + mapFields +
           R"("layers": [{"name": "Objects", "type": "objectgroup", "objects": [
             {"id": 1, "type": "StartPosition", "x": 64, "y": 128, "point": true},
             {"id": 2, "type": "FinishPosition", "x": 320, "y": 128, "point": true})" +
           (objects.empty() ? "" : ", " + objects) + R"(]}],
           "properties": [{"name": "base", "type": "string", "value": "none"})" + props + "]}";
}

// Builds from the inside out: the leaf comes first and each pass wraps it in one more parent, so
// Nested(0) is the bare leaf and Nested(100) is a chain of 101 objects, past the 64 in the
// expected message. Each wrap adds an object and an array, which makes the text 201 brackets deep,
// yet the limit on children must be the one reported, not the one on JSON nesting.
std::string Nested(int depth) {
    std::string s = R"({"name": "Deep"})";
    for (int i = 0; i < depth; ++i) s = R"({"name": "Deep", "children": [)" + s + "]}";
    return s;
}

struct BadFile {
    // Also becomes part of the scratch folder, the store file and the test's own name, so it must
    // be unique and made of letters, digits and underscores.
    std::string name;
    // The texts <fifo> and <dir> are not written out: Write makes a named pipe or a folder at that
    // path instead.
    std::vector<std::pair<std::string, std::string>> files;  // under the scratch assets folder
    std::string level;                                       // the file given to --level
    std::vector<std::string> expect;                         // pieces of the message
    std::string args = "";                                   // more options; {root} is the assets folder
};

// A map with a tileset whose fields are `tileset`.
std::string MapWithTileset(const std::string& tileset) {
    // The two cells hold tile numbers 1 and 0, and 0 is the empty cell in Tiled maps. With
    // "firstgid": 1 in the tileset, the first cell refers to that tileset's first tile.
    return R"({"width": 2, "height": 1, "tilewidth": 64, "tileheight": 64, "tilesets": [)" + tileset +
           R"(], "layers": [{"name": "T", "type": "tilelayer", "width": 2, "height": 1, "data": [1, 0]}]})";
}

// The search starts again from the beginning after each replacement, so `to` must not contain
// `from`, and `from` must not be empty, or the loop would not end. Here {root} becomes a folder
// path, and a text without {root} comes back unchanged.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
    return s;
}

// GoogleTest finds this through the parameter's type, so it must stay in the same namespace as
// BadFile. Without it a failed case is shown as a dump of the struct's bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// The shortest loop: the child names the very file this text is saved as. The path is part of the
// text, so the cases must save it as prefabs/bad/Loop.json.
const std::string kLoop = R"({"name": "Loop", "children": [{"prefab": "prefabs/bad/Loop.json"}]})";
// Neither of these two names itself, so comparing a template with its direct parent would not find
// the loop; the chain of templates being opened has to be known, and the expected message prints
// it.
const std::string kPing = R"({"name": "Ping", "children": [{"prefab": "prefabs/bad/Pong.json"}]})";
const std::string kPong = R"({"name": "Pong", "children": [{"prefab": "prefabs/bad/Ping.json"}]})";

// When a map reaches the broken text through a template or a base scene, the expected pieces name
// both the map and the inner file, so a message that loses track of either one fails. New files
// belong in a folder of their own, such as bad/ or prefabs/bad/, or directly in prefabs/ or
// scenes/, because Write refuses a parent folder that is a link.
std::vector<BadFile> Cases() {
    // The size of a number decides which check a row reaches. 1e308 fits a double, which ends near
    // 1.8e308, but not a float, which ends near 3.4e38, so it parses and has to be caught by a
    // check on the field. 5e308, 1e400 and 1e999 do not fit a double either and are expected to
    // fail as bad JSON. 1e30 fits a float, so a check for infinity alone would let it through.
    // 99999999999 is past the 32-bit limits, 2147483647 signed and 4294967295 unsigned.
    return {
        // ---- templates that contain themselves, and trees too deep to walk ----
        {"template_contains_itself", {{"prefabs/bad/Loop.json", kLoop}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Loop"})")}},
         "bad/m.tmj", {"m.tmj", "object 5", "prefabs/bad/Loop.json -> prefabs/bad/Loop.json", "contains itself"}},
        {"templates_contain_each_other",
         {{"prefabs/bad/Ping.json", kPing}, {"prefabs/bad/Pong.json", kPong}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Ping"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Ping.json -> prefabs/bad/Pong.json -> prefabs/bad/Ping.json"}},
        {"base_scene_holds_a_looping_template",
         {{"prefabs/bad/Loop.json", kLoop},
          {"scenes/bad_base.json", R"({"objects": [{"name": "L", "prefab": "prefabs/bad/Loop.json"}]})"},
          {"bad/m.tmj", Map("", "", R"(, {"name": "base", "type": "string", "value": "scenes/bad_base.json"})")}},
         "bad/m.tmj", {"m.tmj", "base scene", "scenes/bad_base.json", "contains itself"}},
        {"scene_holds_a_looping_template",
         {{"prefabs/bad/Loop.json", kLoop}, {"scenes/s.json", R"({"objects": [{"name": "L", "prefab": "prefabs/bad/Loop.json"}]})"}},
         "scenes/s.json", {"scenes/s.json", "/L.prefab", "contains itself"}},
        {"children_nested_100_deep", {{"prefabs/bad/Deep.json", Nested(100)}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Deep"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Deep.json", "nest deeper than 64"}},
        {"scene_json_nested_100000_deep", {{"scenes/s.json", std::string(100000, '[') + std::string(100000, ']')}},
         "scenes/s.json", {"scenes/s.json", "JSON nests deeper than"}},
        {"map_json_nested_100000_deep", {{"bad/m.tmj", R"({"layers": )" + std::string(100000, '[') + std::string(100000, ']') + "}"}},
         "bad/m.tmj", {"m.tmj", "JSON nests deeper than"}},

        // ---- numbers past the world's limits ----
        {"object_x_1e308", {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 1e308, "y": 10})")}}, "bad/m.tmj",
         {"m.tmj", "object 5 (Coin)", "'x'", "out of range"}},
        {"object_rotation_1e308", {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 64, "y": 10, "rotation": 1e308})")}},
         "bad/m.tmj", {"m.tmj", "object 5 (Coin)", "'rotation'", "out of range"}},
        {"start_position_at_1e30",
         {{"bad/m.tmj", Map(R"({"id": 7, "type": "StartPosition", "x": 1e30, "y": 1e30, "point": true})")}}, "bad/m.tmj",
         {"m.tmj", "object 7 (StartPosition)", "out of range"}},
        {"start_position_outside_the_world",
         {{"bad/m.tmj", Map(R"({"id": 7, "type": "StartPosition", "x": 64, "y": -6.4e6, "point": true})")}}, "bad/m.tmj",
         {"m.tmj", "object 7 (StartPosition)", "outside the world"}},
        {"map_2147483647_tall", {{"bad/m.tmj", Map("", R"("height": 2147483647, )")}}, "bad/m.tmj",
         {"m.tmj", "'height'", "expected a whole number"}},
        {"map_width_negative", {{"bad/m.tmj", Map("", R"("width": -5, )")}}, "bad/m.tmj", {"m.tmj", "'width'"}},
        {"tile_width_1e9", {{"bad/m.tmj", Map("", R"("tilewidth": 1e9, )")}}, "bad/m.tmj", {"m.tmj", "'tilewidth'"}},
        {"scale_1e30",
         {{"bad/m.tmj",
           Map(R"({"id": 5, "type": "Coin", "x": 64, "y": 10, "properties": [{"name": "scale", "type": "float", "value": 1e30}]})")}},
         "bad/m.tmj", {"m.tmj", "object 5 (Coin)", "property 'scale'", "out of range"}},
        {"float_field_1e30",
         {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 64, "y": 10,
              "properties": [{"name": "CircleCollider.radius", "type": "float", "value": 1e30}]})")}},
         "bad/m.tmj", {"m.tmj", "object 5 (Coin)", "CircleCollider.radius", "out of range"}},
        {"int_field_1e30",
         {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 64, "y": 10,
              "properties": [{"name": "CoinToAdd", "type": "int", "value": 1e30}]})")}},
         "bad/m.tmj", {"m.tmj", "object 5 (Coin)", "CoinScript.CoinToAdd", "out of range"}},
        {"object_id_1e30", {{"bad/m.tmj", Map(R"({"id": 1e30, "type": "Coin", "x": 64, "y": 10})")}}, "bad/m.tmj",
         {"m.tmj", "object", "'id'"}},
        {"template_position_1e308",
         {{"prefabs/bad/Far.json", R"({"name": "Far", "position": [1e308, 0]})"},
          {"bad/m.tmj", Map(R"({"id": 5, "type": "Far", "x": 64, "y": 10})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Far.json", "position", "out of range"}},
        {"template_scale_1e30",
         {{"prefabs/bad/Big.json", R"({"name": "Big", "scale": 1e30})"}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Big", "x": 64, "y": 10})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Big.json", "scale", "out of range"}},
        {"scene_number_past_a_double", {{"scenes/s.json", R"({"objects": [{"name": "B", "rotation": 5e308}]})"}},
         "scenes/s.json", {"scenes/s.json", "bad JSON", "number overflow"}},
        {"template_number_past_a_double",
         {{"prefabs/bad/Big.json", R"({"name": "Big", "position": [-1e400, 0]})"}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Big"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Big.json", "bad JSON"}},
        {"map_number_past_a_double", {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 1e999, "y": 10})")}}, "bad/m.tmj",
         {"m.tmj", "bad JSON"}},
        {"scene_object_name_not_a_string", {{"scenes/s.json", R"({"objects": [{"name": ["x"]}]})"}}, "scenes/s.json",
         {"scenes/s.json", "\"name\" must be a string"}},
        {"template_name_not_a_string",
         {{"prefabs/bad/Odd.json", R"({"name": "Odd", "children": [{"name": 5}]})"}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Odd"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Odd.json", "must be a string"}},
        {"scene_rotation_nan_as_huge",
         {{"scenes/s.json", R"({"objects": [{"name": "Spin", "rotation": 1e300}]})"}}, "scenes/s.json",
         {"scenes/s.json", "/Spin.rotation", "out of range"}},
        {"enum_value_out_of_range",
         {{"scenes/s.json", R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody", "bodyType": 99}]}]})"}},
         "scenes/s.json", {"scenes/s.json", "Rigidbody.bodyType", "out of range"}},
        {"layer_offset_1e308",
         {{"bad/m.tmj", R"({"width": 2, "height": 1, "tilewidth": 64, "tileheight": 64, "layers": [
             {"name": "T", "type": "tilelayer", "width": 2, "height": 1, "offsetx": 1e308, "data": [0, 0]}]})"}},
         "bad/m.tmj", {"m.tmj", "layer 'T'", "'offsetx'", "out of range"}},
        {"layer_sorting_order_past_int",
         {{"bad/m.tmj", R"({"width": 2, "height": 1, "tilewidth": 64, "tileheight": 64, "layers": [
             {"name": "T", "type": "tilelayer", "width": 2, "height": 1, "data": [0, 0],
              "properties": [{"name": "sortingOrder", "type": "string", "value": "99999999999"}]}]})"}},
         "bad/m.tmj", {"m.tmj", "layer 'T'", "sortingOrder"}},
        {"tile_gid_past_32_bits",
         {{"bad/m.tmj", R"({"width": 2, "height": 1, "tilewidth": 64, "tileheight": 64, "layers": [
             {"name": "T", "type": "tilelayer", "width": 2, "height": 1, "data": [0, 99999999999]}]})"}},
         "bad/m.tmj", {"m.tmj", "layer 'T'", "bad tile value"}},

        // ---- files that are not files ----
        {"map_is_a_fifo", {{"bad/m.tmj", "<fifo>"}}, "bad/m.tmj", {"m.tmj", "not a regular file"}},
        {"map_is_a_folder", {{"bad/m.tmj", "<dir>"}}, "bad/m.tmj", {"m.tmj", "not a regular file"}},
        {"template_is_a_fifo", {{"prefabs/bad/Pipe.json", "<fifo>"}, {"bad/m.tmj", Map(R"({"id": 5, "type": "Pipe"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Pipe.json", "not a regular file"}},
        {"tileset_is_a_fifo", {{"bad/t.tsj", "<fifo>"}, {"bad/m.tmj", MapWithTileset(R"({"firstgid": 1, "source": "t.tsj"})")}},
         "bad/m.tmj", {"m.tmj", "t.tsj", "not a regular file"}},
        {"input_script_is_a_fifo", {{"bad/in.txt", "<fifo>"}, {"bad/m.tmj", Map("")}}, "bad/m.tmj",
         {"in.txt", "not a regular file"}, "--input {root}/bad/in.txt"},
        {"input_script_is_a_folder", {{"bad/in", "<dir>"}, {"bad/m.tmj", Map("")}}, "bad/m.tmj",
         {"bad/in", "not a regular file"}, "--input {root}/bad/in"},

        // ---- paths that leave the assets folder ----
        {"template_path_climbs_out",
         {{"scenes/s.json", R"({"objects": [{"name": "P", "prefab": "prefabs/../../../../etc/passwd"}]})"}}, "scenes/s.json",
         {"scenes/s.json", "/P.prefab", "leaves the assets folder"}},
        {"template_path_absolute", {{"scenes/s.json", R"({"objects": [{"name": "P", "prefab": "/etc/passwd"}]})"}},
         "scenes/s.json", {"scenes/s.json", "/P.prefab", "outside the assets folder"}},
        {"sprite_path_absolute",
         {{"scenes/s.json", R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "/etc/passwd"}]}]})"}},
         "scenes/s.json", {"scenes/s.json", "SpriteRenderer.sprite", "outside the assets folder"}},
        {"sprite_path_climbs_out_of_a_template",
         {{"prefabs/bad/Esc.json", R"({"name": "Esc", "components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]})"},
          {"bad/m.tmj", Map(R"({"id": 5, "type": "Esc"})")}},
         "bad/m.tmj", {"m.tmj", "prefabs/bad/Esc.json", "SpriteRenderer.sprite", "leaves the assets folder"}},
        {"tileset_image_outside",
         {{"bad/m.tmj", MapWithTileset(R"({"firstgid": 1, "name": "ts", "tilecount": 1, "columns": 1, "image": "../../../../../../etc/hostname"})")}},
         "bad/m.tmj", {"m.tmj", "tileset 'ts'", "image", "outside the assets folder"}},
        {"tileset_image_absolute",
         {{"bad/m.tmj", MapWithTileset(R"({"firstgid": 1, "name": "ts", "tilecount": 1, "columns": 1, "image": "/etc/hostname"})")}},
         "bad/m.tmj", {"m.tmj", "tileset 'ts'", "image", "outside the assets folder"}},
        {"tileset_source_outside",
         {{"bad/m.tmj", MapWithTileset(R"({"firstgid": 1, "source": "/etc/hostname.tsj"})")}}, "bad/m.tmj",
         {"m.tmj", "tileset source", "outside the assets folder"}},
        {"file_property_outside",
         {{"bad/m.tmj", Map(R"({"id": 5, "type": "Coin", "x": 64, "y": 10,
              "properties": [{"name": "CoinScript.starsParticle", "type": "file", "value": "../../../../../../etc/passwd"}]})")}},
         "bad/m.tmj", {"m.tmj", "object 5 (Coin)", "property 'CoinScript.starsParticle'", "outside the assets folder"}},
    };
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

// The checks are EXPECT and not ASSERT, so one missing piece does not hide the others, and the
// scratch folder is still removed after a failure.
TEST_P(BadFiles, ExitTwoNamingTheFileAndTheField) {
    const BadFile& c = GetParam();
    fs::path assets = ScratchAssets("assets-" + c.name);
    // Must come after ScratchAssets, which begins by deleting the folder. If Write throws, the
    // test fails before the game is started.
    for (auto& [path, text] : c.files) Write(assets / path, text);
    // With --frames 3, a run that accepts the bad file soon ends by itself and shows up as a wrong
    // status. A run that hangs, for example on opening a pipe that nobody writes to, is killed
    // after 20 seconds and comes back as 137, which is 128 + 9.
    GameRun r = Game("--assets " + assets.string() + " --level " + (assets / c.level).string() +
                     " --headless --frames 3 --store " + Scratch(c.name + ".db").string() + " " +
                     Replace(c.args, "{root}", assets.string()), 20);
    // A crash comes back as 128 plus the signal, such as 139 for a segmentation fault, so this one
    // comparison tells a refusal from a crash, a hang and a normal end.
    EXPECT_EQ(r.status, 2) << r.err;
    for (auto& piece : c.expect) EXPECT_NE(r.err.find(piece), std::string::npos) << "'" << piece << "' in: " << r.err;
    // Deletes the links and not what they point to, as remove_all does not follow symbolic links;
    // the shipped assets stay.
    fs::remove_all(assets);
}

// The row's name ends the test's name, so a single row can be picked with
// --gtest_filter=*map_is_a_fifo.
INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

// ---- the command line --------------------------------------------------------------------------

struct BadArgs {
    const char* name;
    const char* args;
    // Several rows give just the start of the message, so they hold whatever limits the rest of it
    // states.
    const char* expect;
};

void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.args; }

class BadCommandLines : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadCommandLines, ExitTwoNamingTheOption) {
    // A row such as --level nan sets no frame limit, so if the value were accepted, the 20 seconds
    // are what would end the run.
    GameRun r = Game(std::string(GetParam().args) + " --headless --store " + Scratch("args.db").string(), 20);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().expect), std::string::npos) << r.err;
}

// The nan rows matter because each ordered comparison with nan is false: a check written as v < 0
// || v > max would let it through. 1e10 and 9999 take different paths: the first is outside 0 to
// 9999 and is refused as an option, while the second is in range and fails when no scene has that
// index.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(BadArgs{"level_1e10", "--level 1e10", "--level needs a number from 0 to 9999"},
                      BadArgs{"level_nan", "--level nan", "--level needs a number"},
                      BadArgs{"level_fraction", "--level 1.5", "--level needs a number"},
                      BadArgs{"level_past_the_last", "--level 9999", "no scene with build index 9999"},
                      BadArgs{"frames_1e30", "--frames 1e30", "--frames needs a number from 0 to"},
                      BadArgs{"frames_negative", "--frames -1", "--frames needs a number"},
                      BadArgs{"seed_1e30", "--seed 1e30", "--seed needs a number"},
                      BadArgs{"seconds_nan", "--seconds nan", "--seconds needs a number"},
                      BadArgs{"seconds_inf", "--seconds inf", "--seconds needs a number"},
                      BadArgs{"at_nan", "--screenshot x.png --at nan", "--at needs a number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
