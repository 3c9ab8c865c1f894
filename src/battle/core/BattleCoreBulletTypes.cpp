/*
 * Registers the bullet side of the battle core and the authored asset kinds with the engine's type
 * tables, as the second half of RegisterBattleCoreTypes. It makes three sorts of calls: battle
 * component classes are registered outright, engine components are given a field reader, and data
 * assets and path records go to DataAssetTypes. The function keeps no state of its own; its effect
 * lies wholly in the engine tables it fills.
 */
#include "battle/core/BattleCoreTypesGroups.h"

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleRefractEffect.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "battle/core/RefractBullet.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/path/PathData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

void battle_core_detail::RegisterBulletAndAssetTypes() {
    engine::RegisterComponentType<BattleBulletBase>();
    engine::RegisterComponentType<BattleBullet>();
    engine::RegisterComponentType<BlastBullet>();
    engine::RegisterComponentType<RefractBullet>();
    engine::RegisterComponentType<BattleRefractEffect>();
    engine::RegisterComponentType<BulletPool>();
    engine::RegisterComponentType<BulletUpdater>();
    engine::RegisterComponentType<EmittingSystem>();
    engine::RegisterComponentType<EmittingUpdater>();
    engine::RegisterComponentType<GameTimer>();
    // The battle templates author the shapes of their colliders, the timing of their particles and the
    // materials of their meshes.
    engine::AttachComponentFieldReader<engine::BoxCollider>();
    // Engine components such as this one get only a field reader here, unlike the battle classes
    // above, which go through RegisterComponentType.
    engine::AttachComponentFieldReader<engine::SphereCollider>();
    engine::AttachComponentFieldReader<engine::CapsuleCollider>();
    engine::AttachComponentFieldReader<engine::ParticleSystem>();
    engine::AttachComponentFieldReader<engine::Rigidbody>();
    engine::AttachComponentFieldReader<engine::MeshRenderer>();
    // A unit's legacy clip drives its parts (a turret's aim reset).
    engine::AttachComponentFieldReader<engine::Animation>();
    engine::DataAssetTypes::Register<BattleUnitAssetSet>();
    engine::DataAssetTypes::Register<EffectAssetSet>();
    engine::DataAssetTypes::Register<ItemAssetSet>();
    engine::DataAssetTypes::Register<BulletAssetSet>();
    engine::DataAssetTypes::Register<EmittingSystemPreset>();
    // The path records are registered under a name written out as a string. Renaming the struct
    // leaves that string as it is, so the two must be changed together if they are to stay alike.
    engine::DataAssetTypes::RegisterRecord<engine::VertexPathData>("VertexPathData");
    engine::DataAssetTypes::RegisterRecord<engine::BezierPathData>("BezierPathData");
}
