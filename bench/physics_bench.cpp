// Cost of one physics step through the engine's physics layer against the same bodies stepped
// by raw Bullet in the same run. The scene: a floor (an infinite plane, or one big box), 10
// ragdolls and 100 loose boxes raining on them, kept busy by regular kicks. The raw world is
// a clone of the layer's Bullet world made before the first step (same shapes, masses, poses,
// joints, pins and muscles, in the same order), and both are stepped in lockstep, so they run
// the same simulation: the bodies must end where the layer's do (max_divergence_m). The
// layer's own rule that a still rig may sleep is mirrored into the raw world before each of
// its steps (untimed): it is a decision about the simulation, not overhead. "Ours" is a whole
// engine frame of one fixed step (FixedUpdate, sync, step, write-back, contact events, bone
// mapping).
//
//   bench_physics --benchmark_filter=OursVsRaw   ratio of the two, measured step by step
//
// Arguments: ragdolls (0 limp and knocked about, 1 animated and fully pinned), floor (0 plane,
// 1 box).

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/HumanoidSkeleton.h"
#include "engine/ragdoll/MuscleConstraint.h"
#include "engine/ragdoll/PinConstraint.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/Ragdoll.h"
#include "engine/ragdoll/RagdollBuilder.h"

using namespace engine;

namespace {

constexpr int RAGDOLLS = 10;
constexpr int BOXES = 100;
constexpr float STEP = 0.02f;
constexpr int WARM_UP_STEPS = 100;
// Metres: bodies of the two worlds further apart than this mean they no longer run the same
// simulation (a float differing anywhere grows to centimetres within a few hundred steps).
constexpr double MAX_DIVERGENCE = 1e-4;

enum class Floor { Plane, Box };

struct Scene {
  std::unique_ptr<Engine> engine;
  std::vector<Rigidbody*> boxes;
  std::vector<PuppetMaster*> puppets;

  // Built, and placed in the Bullet world, but not stepped yet.
  Scene(bool animated, Floor floorKind) {
    Log::SetStderrLevel(LogLevel::Error);
    EngineConfig config;
    config.headless = true;
    engine = std::make_unique<Engine>(config);
    GameObject* floor = GameObject::Create("Floor");
    if (floorKind == Floor::Plane) {
      floor->AddComponent<PlaneCollider>();
    } else {
      floor->transform()->SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    }
    for (int i = 0; i < RAGDOLLS; ++i) {
      HumanoidSkeleton s = HumanoidSkeleton::Create("Worker" + std::to_string(i));
      s.root->SetPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, 0, static_cast<float>(i / 5) * 2.5f - 1.25f});
      PuppetMaster* p = RagdollBuilder::BuildHumanoid(*s.root);
      if (!animated) p->GetComponent<Ragdoll>()->GoLimp();
      puppets.push_back(p);
    }
    for (int i = 0; i < BOXES; ++i) {
      GameObject* box = GameObject::Create("Box" + std::to_string(i));
      box->transform()->SetPosition({static_cast<float>(i % 10) - 4.5f, 2.5f + static_cast<float>(i / 10) * 0.6f,
                                     static_cast<float>((i * 7) % 10) * 0.6f - 3.0f});
      box->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
      auto* rb = box->AddComponent<Rigidbody>();
      rb->SetMass(2.0f);
      boxes.push_back(rb);
    }
    engine->Tick(0.0);  // wakes and starts everything without a physics step
    PhysicsWorld::Instance()->SyncTransforms();
  }
};

// Same kicks for both worlds: a few boxes, one ragdoll chest, every tenth step.
struct Kick {
  int body;  // index into the world's collision object array
  btVector3 impulse;
};

std::vector<Kick> KicksFor(int step, const Scene& scene, btDiscreteDynamicsWorld& world, bool animated) {
  std::vector<Kick> kicks;
  if (step % 10 != 0) return kicks;
  const int round = step / 10;
  auto indexOf = [&](const Rigidbody* rb) {
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
      const auto* h = static_cast<const PhysicsObject*>(world.getCollisionObjectArray()[i]->getUserPointer());
      if (h && h->kind == PhysicsObject::Kind::Body && h->rigidbody == rb) return i;
    }
    return -1;
  };
  for (int k = 0; k < 5; ++k) {
    const Rigidbody* box = scene.boxes[static_cast<size_t>((round * 5 + k) % BOXES)];
    kicks.push_back({indexOf(box), btVector3(0.5f * static_cast<float>(k - 2), 14.0f, 1.0f)});
  }
  if (!animated) {
    const PuppetMaster* p = scene.puppets[static_cast<size_t>(round % RAGDOLLS)];
    const int chest = p->MuscleIndex("Chest");
    // About 8 m/s on a 12.6 kg chest: a hard swing.
    kicks.push_back({indexOf(p->muscles()[static_cast<size_t>(chest)].rigidbody.get()), btVector3(20, 90, 40)});
  }
  return kicks;
}

// The same bodies and constraints in a plain Bullet world.
struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  std::vector<std::unique_ptr<PinTarget>> pins;
  std::vector<std::unique_ptr<MuscleTarget>> muscles;
  // Each of the layer's constraints and its copy here, as added to the world. A rig that goes
  // limp takes its drives out of the layer's world and eases its joints' passes: the copies
  // follow (see StepInput), in the layer's order, which is the order the solver takes them in.
  struct Copy {
    btTypedConstraint* constraint = nullptr;
    bool linked = false;  // added with collisions between its two bodies disabled
    PinTarget* pin = nullptr;
    MuscleTarget* muscle = nullptr;
  };
  std::unordered_map<const btTypedConstraint*, Copy> copyOf;
  std::vector<const btTypedConstraint*> order;  // the sources of the copies in the world, in its order

  // Limbs of one rig share a group and never collide, as in the layer.
  struct GroupFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
      const auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
      if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
      return a->getUserIndex() == 0 || a->getUserIndex() != b->getUserIndex();
    }
  } filter;

  explicit RawWorld(btDiscreteDynamicsWorld& source) {
    PhysicsWorld::ConfigureBulletWorld(world);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    std::unordered_map<const btCollisionObject*, btRigidBody*> map;
    for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
      btCollisionObject* src = source.getCollisionObjectArray()[i];
      const auto* handle = static_cast<const PhysicsObject*>(src->getUserPointer());
      if (btRigidBody* body = btRigidBody::upcast(src)) {
        const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->getCollisionShape(), body->getLocalInertia());
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setWorldTransform(body->getWorldTransform());
        copy->setInterpolationWorldTransform(body->getWorldTransform());
        copy->setLinearVelocity(body->getLinearVelocity());
        copy->setAngularVelocity(body->getAngularVelocity());
        copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
        copy->setLinearFactor(body->getLinearFactor());
        copy->setAngularFactor(body->getAngularFactor());
        copy->setFriction(body->getFriction());
        copy->setRestitution(body->getRestitution());
        copy->setRollingFriction(body->getRollingFriction());
        copy->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
        copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        copy->setCollisionFlags(body->getCollisionFlags());
        copy->setFlags(body->getFlags());
        copy->setUserIndex(handle ? static_cast<int>(handle->collisionGroup) : 0);
        world.addRigidBody(copy.get());
        copy->setGravity(body->getGravity());
        copy->forceActivationState(body->getActivationState());
        copy->setDeactivationTime(body->getDeactivationTime());
        map[src] = copy.get();
        objects.push_back(std::move(copy));
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(src->getCollisionShape());
        copy->setWorldTransform(src->getWorldTransform());
        copy->setCollisionFlags(src->getCollisionFlags());
        copy->setFriction(src->getFriction());
        copy->setRestitution(src->getRestitution());
        copy->forceActivationState(src->getActivationState());
        world.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(copy));
      }
    }
    auto mapped = [&](btRigidBody& b) -> btRigidBody& {
      auto it = map.find(&b);
      return it == map.end() ? btTypedConstraint::getFixedBody() : *it->second;
    };
    for (int i = 0; i < source.getNumConstraints(); ++i) {
      btTypedConstraint* src = source.getConstraint(i);
      if (auto* six = dynamic_cast<btGeneric6DofSpring2Constraint*>(src)) {
        auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(mapped(six->getRigidBodyA()), mapped(six->getRigidBodyB()),
                                                                     six->getFrameOffsetA(), six->getFrameOffsetB(),
                                                                     six->getRotationOrder());
        btVector3 v;
        six->getLinearLowerLimit(v);
        copy->setLinearLowerLimit(v);
        six->getLinearUpperLimit(v);
        copy->setLinearUpperLimit(v);
        six->getAngularLowerLimit(v);
        copy->setAngularLowerLimit(v);
        six->getAngularUpperLimit(v);
        copy->setAngularUpperLimit(v);
        for (int axis = 0; axis < 6; ++axis) copy->setParam(BT_CONSTRAINT_STOP_ERP, six->getParam(BT_CONSTRAINT_STOP_ERP, axis), axis);
        copy->setOverrideNumSolverIterations(six->getOverrideNumSolverIterations());
        world.addConstraint(copy.get(), true);
        copyOf[src] = {copy.get(), true, nullptr, nullptr};
        constraints.push_back(std::move(copy));
      } else if (auto* pin = dynamic_cast<PinConstraint*>(src)) {
        pins.push_back(std::make_unique<PinTarget>(pin->target()));
        auto copy = std::make_unique<PinConstraint>(mapped(pin->getRigidBodyA()), pin->bodyFrame(), *pins.back());
        world.addConstraint(copy.get(), false);
        copyOf[src] = {copy.get(), false, pins.back().get(), nullptr};
        constraints.push_back(std::move(copy));
      } else if (auto* muscle = dynamic_cast<MuscleConstraint*>(src)) {
        muscles.push_back(std::make_unique<MuscleTarget>(muscle->target()));
        auto copy = std::make_unique<MuscleConstraint>(mapped(muscle->getRigidBodyA()), mapped(muscle->getRigidBodyB()),
                                                       muscle->limbFrame(), muscle->parentFrame(), *muscles.back());
        world.addConstraint(copy.get(), false);
        copyOf[src] = {copy.get(), false, nullptr, muscles.back().get()};
        constraints.push_back(std::move(copy));
      } else {
        continue;
      }
      order.push_back(src);
    }
  }

  // The copies of `sources` in the world, in that order; false when one has no copy (the
  // layer made a constraint after the copy was taken).
  bool Arrange(const std::vector<const btTypedConstraint*>& sources) {
    if (sources == order) return true;
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
    order.clear();
    for (const btTypedConstraint* source : sources) {
      const auto it = copyOf.find(source);
      if (it == copyOf.end()) return false;
      world.addConstraint(it->second.constraint, it->second.linked);
      order.push_back(source);
    }
    return true;
  }

  ~RawWorld() {
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

void KickOurs(const std::vector<Kick>& kicks, btDiscreteDynamicsWorld& world) {
  for (const Kick& k : kicks) {
    const auto* h = static_cast<const PhysicsObject*>(world.getCollisionObjectArray()[k.body]->getUserPointer());
    h->rigidbody->AddForce(Vec3(k.impulse.x(), k.impulse.y(), k.impulse.z()), ForceMode::Impulse);
  }
}

void KickRaw(const std::vector<Kick>& kicks, RawWorld& raw) {
  for (const Kick& k : kicks) {
    auto* body = btRigidBody::upcast(raw.objects[static_cast<size_t>(k.body)].get());
    body->applyCentralImpulse(k.impulse);
    body->activate(true);
  }
}

// What the layer decided before one of its steps, for the raw world to step the same way:
// every body's sleep state (a still rig may sleep) and the pins' and muscles' targets (the
// animated pose). Neither is simulation work; the raw world takes them untimed.
struct StepInput {
  std::vector<std::pair<int, float>> states;
  // The layer's constraints in its world's order, with their solver passes (-1: the world's)
  // and the targets of the pins and muscles among them.
  std::vector<const btTypedConstraint*> constraints;
  std::vector<int> passes;
  std::vector<std::pair<const btTypedConstraint*, PinTarget>> pins;
  std::vector<std::pair<const btTypedConstraint*, MuscleTarget>> muscles;

  // False when the raw world cannot follow (a constraint it has no copy of).
  bool ApplyTo(RawWorld& raw) const {
    for (size_t i = 0; i < states.size() && i < raw.objects.size(); ++i) {
      btCollisionObject& o = *raw.objects[i];
      if (o.getActivationState() != states[i].first) o.forceActivationState(states[i].first);
      o.setDeactivationTime(states[i].second);
    }
    if (!raw.Arrange(constraints)) return false;
    for (size_t i = 0; i < constraints.size(); ++i)
      raw.copyOf.at(constraints[i]).constraint->setOverrideNumSolverIterations(passes[i]);
    for (const auto& [source, target] : pins) *raw.copyOf.at(source).pin = target;
    for (const auto& [source, target] : muscles) *raw.copyOf.at(source).muscle = target;
    return true;
  }
};

// Records the inputs of each of the layer's steps, inside its Bullet world's step just before
// the simulation (after the layer's sync, which may add or remove constraints). It runs inside
// the layer's frame but is the benchmark's instrument, not the layer's work: its time is taken
// out of the layer's (and callgrind counts it under its own name, StepRecorder::Record).
class StepRecorder final : public EngineSystem {
 public:
  const char* SystemName() const override { return "StepRecorder"; }
  // Bullet calls this before each of its internal steps.
  static void BeforeStep(btDynamicsWorld* world, btScalar) {
    auto* self = static_cast<StepRecorder*>(world->getWorldUserInfo());
    const auto t0 = std::chrono::steady_clock::now();
    self->Record();
    self->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  void Attach() { PhysicsWorld::Instance()->bulletWorld().setInternalTickCallback(&BeforeStep, this, true); }
  std::vector<StepInput> inputs;
  double seconds = 0;

 private:
  [[gnu::noinline]] void Record() {
    btDiscreteDynamicsWorld& w = PhysicsWorld::Instance()->bulletWorld();
    StepInput& in = inputs.emplace_back();
    in.states.resize(static_cast<size_t>(w.getNumCollisionObjects()));
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = w.getCollisionObjectArray()[i];
      in.states[static_cast<size_t>(i)] = {o->getActivationState(), o->getDeactivationTime()};
    }
    // The pins and muscles are picked out again only when the world's constraints changed.
    bool same = static_cast<int>(_constraints.size()) == w.getNumConstraints();
    for (size_t i = 0; same && i < _constraints.size(); ++i) same = _constraints[i] == w.getConstraint(static_cast<int>(i));
    if (!same) {
      _constraints.clear();
      _pinConstraints.clear();
      _muscleConstraints.clear();
      for (int i = 0; i < w.getNumConstraints(); ++i) {
        _constraints.push_back(w.getConstraint(i));
        if (const auto* pin = dynamic_cast<const PinConstraint*>(w.getConstraint(i))) _pinConstraints.push_back(pin);
        if (const auto* muscle = dynamic_cast<const MuscleConstraint*>(w.getConstraint(i))) _muscleConstraints.push_back(muscle);
      }
    }
    in.constraints = _constraints;
    for (const btTypedConstraint* c : _constraints) in.passes.push_back(c->getOverrideNumSolverIterations());
    for (const PinConstraint* pin : _pinConstraints) in.pins.emplace_back(pin, pin->target());
    for (const MuscleConstraint* muscle : _muscleConstraints) in.muscles.emplace_back(muscle, muscle->target());
  }

  std::vector<const btTypedConstraint*> _constraints;
  std::vector<const PinConstraint*> _pinConstraints;
  std::vector<const MuscleConstraint*> _muscleConstraints;
};

void BM_PhysicsStepOurs(benchmark::State& state) {
  const bool animated = state.range(0) != 0;
  Scene scene(animated, static_cast<Floor>(state.range(1)));
  btDiscreteDynamicsWorld& world = PhysicsWorld::Instance()->bulletWorld();
  for (int i = 0; i < WARM_UP_STEPS; ++i) scene.engine->Tick(STEP);
  int step = 0;
  for (auto _ : state) {
    KickOurs(KicksFor(step++, scene, world, animated), world);
    scene.engine->Tick(STEP);
  }
  state.counters["bodies"] = PhysicsWorld::Instance()->bodyCount();
}

void BM_PhysicsStepRaw(benchmark::State& state) {
  const bool animated = state.range(0) != 0;
  Scene scene(animated, static_cast<Floor>(state.range(1)));
  btDiscreteDynamicsWorld& ours = PhysicsWorld::Instance()->bulletWorld();
  RawWorld raw(ours);
  for (int i = 0; i < WARM_UP_STEPS; ++i) raw.world.stepSimulation(STEP, 0);
  int step = 0;
  for (auto _ : state) {
    KickRaw(KicksFor(step++, scene, ours, animated), raw);
    raw.world.stepSimulation(STEP, 0);
  }
  state.counters["bodies"] = raw.world.getNumCollisionObjects() - 1;
}

// One of the layer's frames and one raw step, each under its own name: callgrind counts
// them apart (valgrind --tool=callgrind, then the inclusive costs of OursFrame and RawStep).
[[gnu::noinline]] void OursFrame(Scene& scene, const std::vector<Kick>& kicks, btDiscreteDynamicsWorld& ours) {
  KickOurs(kicks, ours);
  scene.engine->Tick(STEP);
}
[[gnu::noinline]] void RawStep(RawWorld& raw) { raw.world.stepSimulation(STEP, 0); }

// Both worlds stepped in alternating runs of CHUNK steps, each step timed, so load on the
// machine hits both alike; within a run each world keeps its caches warm as it would alone.
// The raw world replays the kicks and the layer's recorded inputs of the same steps.
void BM_OursVsRaw(benchmark::State& state) {
  const bool animated = state.range(0) != 0;
  const Floor floor = static_cast<Floor>(state.range(1));
  constexpr int STEPS = 1500;
  constexpr int CHUNK = 50;
  using Clock = std::chrono::steady_clock;
  double oursSeconds = 0, rawSeconds = 0, divergence = 0;
  for (auto _ : state) {
    Scene scene(animated, floor);
    btDiscreteDynamicsWorld& ours = PhysicsWorld::Instance()->bulletWorld();
    auto* recorder = static_cast<StepRecorder*>(scene.engine->AddSystem(std::make_unique<StepRecorder>()));
    recorder->Attach();
    RawWorld raw(ours);
    raw.world.updateAabbs();  // as the layer's sync before the first step did
    std::vector<std::vector<Kick>> kicks;
    for (int first = -WARM_UP_STEPS; first < STEPS; first += CHUNK) {
      // Warming up (negative steps): the bodies fall and settle first, untimed.
      const int last = std::min(first + CHUNK, STEPS);
      kicks.clear();
      recorder->inputs.clear();
      for (int step = first; step < last; ++step) {
        kicks.push_back(KicksFor(step + WARM_UP_STEPS, scene, ours, animated));
        const double recorded = recorder->seconds;
        const auto t0 = Clock::now();
        OursFrame(scene, kicks.back(), ours);
        const double frame = std::chrono::duration<double>(Clock::now() - t0).count();
        if (step >= 0) oursSeconds += frame - (recorder->seconds - recorded);
      }
      for (int step = first; step < last; ++step) {
        const size_t k = static_cast<size_t>(step - first);
        KickRaw(kicks[k], raw);
        if (!recorder->inputs[k].ApplyTo(raw)) {
          state.SkipWithError("the layer made a constraint the raw world has no copy of");
          return;
        }
        const auto t0 = Clock::now();
        RawStep(raw);
        if (step >= 0) rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      }
    }
    // How far apart the two worlds are: 0 while the layer adds no physics of its own.
    for (int i = 0; i < ours.getNumCollisionObjects(); ++i) {
      const btVector3 d = ours.getCollisionObjectArray()[i]->getWorldTransform().getOrigin() -
                          raw.objects[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
      divergence = std::max(divergence, static_cast<double>(d.length()));
    }
    state.counters["bodies"] = PhysicsWorld::Instance()->bodyCount();
    state.counters["constraints"] = ours.getNumConstraints();
    state.counters["ours_awake_at_end"] = PhysicsWorld::Instance()->awakeBodyCount();
    int rawAwake = 0;
    for (auto& o : raw.objects) {
      const auto* b = btRigidBody::upcast(o.get());
      rawAwake += b && !b->isStaticOrKinematicObject() && b->isActive() ? 1 : 0;
    }
    state.counters["raw_awake_at_end"] = rawAwake;
  }
  const double steps = static_cast<double>(state.iterations()) * STEPS;
  state.counters["ours_us_per_step"] = oursSeconds / steps * 1e6;
  state.counters["raw_us_per_step"] = rawSeconds / steps * 1e6;
  state.counters["ratio"] = oursSeconds / rawSeconds;
  state.counters["max_divergence_m"] = divergence;
  if (divergence > MAX_DIVERGENCE) state.SkipWithError("the raw world no longer runs the layer's simulation");
}

}  // namespace

// Arguments: ragdolls (0 limp, 1 animated), floor (0 plane, 1 box).
BENCHMARK(BM_PhysicsStepOurs)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRaw)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursVsRaw)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
