// Trigger contacts: finding enter, stay and exit around the movers, and delivering them.
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace platform {

void PhysicsWorld::Impl::DropPairs(ColliderRecord* r, bool deliverExit) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.a == r || it->second.b == r) {
      if (deliverExit) {
        pendingExits.push_back({EventKind::Exit, Ref<Collider>(it->second.a->collider),
                                Ref<Collider>(it->second.b->collider)});
      }
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
}

// Trigger contacts need a trigger on one side and a body or character controller on at least
// one side; only movers can start such a contact, so only their neighbourhoods are searched.
std::vector<PhysicsWorld::Impl::Event> PhysicsWorld::Impl::FindTriggerEvents() {
  std::vector<Event> contacts;
  std::vector<ColliderRecord*> near;
  for (ColliderRecord* r : movers) {
    const btBroadphaseProxy* proxy = r->query.getBroadphaseHandle();
    CollectAabb(proxy->m_aabbMin, proxy->m_aabbMax);
    near.swap(candidates);
    for (ColliderRecord* other : near) {
      if (other == r || (!r->trigger && !other->trigger)) continue;
      if (other->object == r->object || (r->body && r->body == other->body)) continue;
      const auto key =
          r->id < other->id ? std::make_pair(r->id, other->id) : std::make_pair(other->id, r->id);
      auto it = pairs.find(key);
      if (it != pairs.end() && it->second.seenStep == stepIndex)
        continue;  // found from the other side
      TouchCallback touch;
      queryWorld.contactPairTest(&r->query, &other->query, touch);
      if (!touch.touching) continue;
      // The trigger hears of a contact first (with two triggers, the older one).
      ColliderRecord* a = r->trigger != other->trigger ? (r->trigger ? r : other)
                          : r->id < other->id          ? r
                                                       : other;
      ColliderRecord* b = a == r ? other : r;
      if (it != pairs.end()) {
        it->second.seenStep = stepIndex;
        contacts.push_back(
            {EventKind::Stay, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
      } else {
        pairs.emplace(key, TriggerPair{a, b, stepIndex});
        contacts.push_back(
            {EventKind::Enter, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
      }
    }
    near.swap(candidates);
  }
  std::vector<Event> events;
  events.swap(pendingExits);
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.seenStep != stepIndex) {
      events.push_back({EventKind::Exit, Ref<Collider>(it->second.a->collider),
                        Ref<Collider>(it->second.b->collider)});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  events.insert(events.end(), contacts.begin(), contacts.end());
  return events;
}

namespace {

// Calls the trigger hook on every component of self's object (and of its body's object), with
// other as the argument. Stops as soon as either collider dies.
void DeliverTo(int kind, const Ref<Collider>& self, const Ref<Collider>& other) {
  Collider* s = self.Get();
  if (!s || !other) return;
  Ref<SceneObject> targets[2] = {Ref<SceneObject>(&s->Object()), nullptr};
  if (Rigidbody* rb = s->AttachedRigidbody(); rb && &rb->Object() != &s->Object()) {
    targets[1] = Ref<SceneObject>(&rb->Object());
  }
  for (const Ref<SceneObject>& target : targets) {
    SceneObject* object = target.Get();
    if (!object || !object->ActiveInHierarchy()) continue;
    const std::size_t count = object->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!self || !other || !target) return;
      if (i >= object->Components().size()) break;
      Component* c = object->Components()[i].get();
      if (c->IsDestroyed()) continue;
      Collider& o = *other.Get();
      if (kind == 0) {
        c->OnTriggerEnter(o);
      } else if (kind == 1) {
        c->OnTriggerStay(o);
      } else {
        c->OnTriggerExit(o);
      }
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::Deliver(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (!e.a || !e.b) continue;  // a side was destroyed: its contacts are dropped
    const int kind = e.kind == EventKind::Enter ? 0 : e.kind == EventKind::Stay ? 1 : 2;
    DeliverTo(kind, e.a, e.b);
    DeliverTo(kind, e.b, e.a);
  }
}

}  // namespace platform
