/*
 * Turns the resource paths of an item definition into bare file names, picks the drop object and
 * collect effect for a scene, and copies a drop row into a reward bundle. SetResName has to run
 * once the paths are filled and before GetDropResName, which reads the derived names and not the
 * paths.
 */
#include "config/ItemDef.h"

namespace QVConfig {

namespace {

std::optional<std::string> FileName(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // A path "a/b/c" gives "c"; one without a slash is returned whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Present(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

}  // namespace

void ItemDef::SetResName() {
    if (auto name = FileName(res)) resName = std::move(name);
    if (auto name = FileName(parkourRes)) parkourResName = std::move(name);
}

std::string ItemDef::GetDropResName(ItemDropScene dropScene) const {
    // An absent or empty parkour name falls through to the normal one.
    if (dropScene == ItemDropScene::Parkour && Present(parkourResName)) return *parkourResName;
    return resName.value_or(std::string());
}

const std::string& ItemDef::GetCollectEffect(ItemDropScene dropScene) const {
    if (dropScene == ItemDropScene::Parkour && !parkourCollectEffect.empty()) return parkourCollectEffect;
    return collectEffect;
}

ItemDropBundle ItemDropConf::ToItemDropBundle(int32_t count) const {
    ItemDropBundle bundle;
    bundle.itemId = itemId;
    bundle.equipId = equipId;
    bundle.equipLv = equipLv;
    bundle.equipGr = equipGr;
    bundle.gemId = gemId;
    bundle.itemCount = count;
    return bundle;
}

}  // namespace QVConfig
