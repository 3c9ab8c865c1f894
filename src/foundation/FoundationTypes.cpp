/*
 * Ties the foundation's components and data assets to the engine's type registration in one
 * explicit list. Including a header here registers nothing by itself; the call in
 * RegisterFoundationTypes does. Components and data assets go through two different registration
 * calls, so a new type has to be added with the one that fits its kind.
 */
#include "foundation/FoundationTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "foundation/AudioComponents.h"
#include "foundation/AudioManager.h"
#include "foundation/AudioPlayer.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/CameraShake.h"
#include "foundation/ChangeParentEventListener.h"
#include "foundation/CircleAnimationControl.h"
#include "foundation/CustomGridLayoutGroup.h"
#include "foundation/DataCarrier.h"
#include "foundation/FaceCamera.h"
#include "foundation/GuildIconSet.h"
#include "foundation/HintAnim.h"
#include "foundation/ImageEffects.h"
#include "foundation/InteractiveAnimation.h"
#include "foundation/L10NSetting.h"
#include "foundation/MatTillingAnim.h"
#include "foundation/PreviewObject.h"
#include "foundation/RotateAnim.h"
#include "foundation/TextureLoader.h"
#include "foundation/TipsControl.h"
#include "foundation/TransformSyncApply.h"
#include "foundation/TransformSyncFollow.h"

// The classes sit in several namespaces and some in none, so each is written with its full
// qualification. A component left out of this list cannot be named by a template or scene through
// it.
void RegisterFoundationTypes() {
    engine::RegisterComponentType<DataCarrier>();
    engine::RegisterComponentType<CameraShake>();
    engine::RegisterComponentType<Common::CameraCullingFixer>();
    engine::RegisterComponentType<FaceCamera>();
    engine::RegisterComponentType<InteractiveAnimation>();
    engine::RegisterComponentType<PreviewObject>();
    engine::RegisterComponentType<Common::ChangeParentEventListener>();
    engine::RegisterComponentType<Common::CircleAnimationControl>();
    engine::RegisterComponentType<Common::CustomGridLayoutGroup>();
    engine::RegisterComponentType<Common::HintAnim>();
    engine::RegisterComponentType<Common::MatTillingAnim>();
    engine::RegisterComponentType<Common::RotateAnim>();
    engine::RegisterComponentType<Common::TipsControl>();
    engine::RegisterComponentType<TransformSyncApply>();
    engine::RegisterComponentType<TransformSyncFollow>();
    engine::RegisterComponentType<Veltrane::AudioManager>();
    engine::RegisterComponentType<Kestrum::Common::AudioPlayerImpl>();
    engine::RegisterComponentType<Common::ClickSound>();
    engine::RegisterComponentType<Common::PlaySoundOnEnable>();
    engine::RegisterComponentType<Common::ViewSound>();
    engine::RegisterComponentType<Kestrum::Common::TextureLoader>();
    engine::RegisterComponentType<Kestrum::Common::TexturePreloader>();
    engine::RegisterComponentType<EasyImageEffect>();
    engine::RegisterComponentType<ACESTonemapping>();
    engine::RegisterComponentType<CustomBloom>();
    // These two are data assets rather than components, hence the separate registry.
    engine::DataAssetTypes::Register<Veltrane::GuildIconSet>();
    engine::DataAssetTypes::Register<Kestrum::Common::L10NSetting>();
}

// FaceCamera, for one, has this macro in its own source file; these two classes have it here.
// DataCarrier's header holds only a data member and has no method bodies that would need a source
// file.
ENGINE_COMPONENT_DEFINE(Common::ChangeParentEventListener)
ENGINE_COMPONENT_DEFINE(DataCarrier)
