#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Reuses scene objects: a new board takes the cells of the last one.
class ObjectPool {
 public:
  // Makes one copy of the template under the given parent.
  using Factory = std::function<engine::GameObject&(engine::GameObject& parent)>;

  // Makes `initialSize` copies under `parent`, each hidden.
  ObjectPool(engine::GameObject* objectPrefab, Factory makeCopy, int initialSize, engine::GameObject& parent);

  // The first hidden object in creation order, or a new copy under `parent`
  // when all are in use. The caller shows it.
  [[nodiscard]] engine::GameObject& GetObject();
  // Hides every object and moves it back under `parent`.
  void ReturnAllObjectsToPool();
  // Destroys every object and forgets them.
  void DestroyAllObjects();

  [[nodiscard]] const std::vector<engine::GameObject*>& InstantiatedObjects() const {
    return instantiatedObjects;
  }

  engine::GameObject* objectPrefab = nullptr;
  std::vector<engine::GameObject*> instantiatedObjects;
  engine::GameObject* parent = nullptr;

 private:
  engine::GameObject& MakeCopy();
  Factory m_makeCopy;
};

}  // namespace game
