/*
 * Hands out hidden scene objects and makes a copy when none is left; the object's own active flag
 * is the sole record of use.
 */
#include "game/grid/ObjectPool.h"

#include "engine/scene/GameObject.h"

namespace game {

ObjectPool::ObjectPool(engine::GameObject* prefab, Factory makeCopy, int initialSize,
                       engine::GameObject& holder)
    : objectPrefab(prefab), parent(&holder), m_makeCopy(std::move(makeCopy)) {
  for (int i = 0; i < initialSize; ++i) MakeCopy().SetActive(false);
}

engine::GameObject& ObjectPool::MakeCopy() {
  engine::GameObject& copy = m_makeCopy(*parent);
  instantiatedObjects.push_back(&copy);
  return copy;
}

engine::GameObject& ObjectPool::GetObject() {
  for (engine::GameObject* o : instantiatedObjects) {
    // The object stays hidden here, so a second call before the caller shows it returns the same
    // one.
    if (!o->ActiveSelf()) return *o;
  }
  return MakeCopy();
}

void ObjectPool::ReturnAllObjectsToPool() {
  for (engine::GameObject* o : instantiatedObjects) {
    o->SetActive(false);
    if (o->Parent() != parent) o->SetParent(*parent);
  }
}

void ObjectPool::DestroyAllObjects() {
  for (engine::GameObject* o : instantiatedObjects) o->Destroy();
  // Clearing the list keeps later calls from handing out destroyed objects.
  instantiatedObjects.clear();
}

}  // namespace game
