// The level table of the shipped mode-0 scene: fifteen levels whose data holds together
// (a spawn point, a route and a time limit each, the crocodile on solid ground, every
// fighting animal on the navigation mesh, later objectives' targets waiting hidden inside
// their level) and each of which runs from its mission statement through every objective
// to the success panel.
#include <gtest/gtest.h>

#include <set>

#include "GameplaySceneKit.h"
#include "creature/EnemyAttackAI.h"
#include "level_play/TriggerEvents.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"

namespace sj::test {
namespace {

constexpr int kLevels = 15;

bool onNavMesh(const Vector3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 1.0f, NavMesh::AllAreas) && hit.distance < 0.6f;
}

// The living targets of the running objective: spawned copies and the level's own.
std::vector<HealthManager*> livingTargets(GameplayScene& g) {
    std::vector<HealthManager*> out;
    for (GameObject* root : g.engine.roots())
        for (HealthManager* h : root->GetComponentsInChildren<HealthManager>())
            if (h->ItemOflevel && h->IsAlive) out.push_back(h);
    return out;
}

TEST(Mode0LevelTable, FifteenLevelsWhoseDataHoldsTogether) {
    GameplayScene g;
    g.load();
    g.frames(1);
    const ObjectiveHandler& h = *ObjectiveHandler::instance;
    ASSERT_EQ(h.AllObjectives.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(h.PlayerSpawnPiont.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(h.path.size(), static_cast<size_t>(kLevels));
    ASSERT_EQ(TimeController::Instance->timeToCompleteLevels.size(), static_cast<size_t>(kLevels));
    std::set<std::string> missions;
    for (int n = 0; n < kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level& level = h.AllObjectives[n];
        EXPECT_GT(level.MissionStatement.size(), 60u) << "says what to do";
        EXPECT_TRUE(missions.insert(level.MissionStatement).second) << "a mission of its own";
        ASSERT_TRUE(level.Levelobj);
        EXPECT_EQ(level.Levelobj->activeSelf(), n == 0) << "only the saved level is shown";
        ASSERT_TRUE(h.PlayerSpawnPiont[n]);
        const Vector3 spawn = h.PlayerSpawnPiont[n]->position();
        EXPECT_TRUE(onNavMesh(spawn)) << "on the beach, not in the water or outside";
        EXPECT_TRUE(h.path[n]);
        EXPECT_GE(TimeController::Instance->timeToCompleteLevels[n], 40) << "a limit a player can meet";
        ASSERT_FALSE(level.All.empty());
        for (size_t o = 0; o < level.All.size(); ++o) {
            const Objective& objective = level.All[o];
            EXPECT_EQ(objective.type, ObjectiveTypes::Kill);
            EXPECT_FALSE(objective.AsociatedObjects.empty());
            for (const AssociatedObject& a : objective.AsociatedObjects) {
                ASSERT_TRUE(a.AObject);
                // What fights back must reach the crocodile over the mesh.
                const bool fighter = a.AObject->GetComponent<EnemyAttackAI>() != nullptr;
                if (o == 0) {
                    ASSERT_TRUE(a.SpawnPoint) << "the first objective's targets are spawned";
                    if (fighter) {
                        EXPECT_TRUE(onNavMesh(a.SpawnPoint->position()));
                    }
                    continue;
                }
                // Later targets wait hidden in their level until their objective comes.
                EXPECT_FALSE(a.AObject->activeSelf()) << a.AObject->path();
                EXPECT_EQ(a.AObject->path().rfind(level.Levelobj->path() + "/", 0), 0u) << a.AObject->path();
                if (fighter) {
                    EXPECT_TRUE(onNavMesh(a.AObject->transform().position())) << a.AObject->path();
                }
                auto* health = a.AObject->GetComponent<HealthManager>();
                auto* finish = a.AObject->GetComponent<TriggerEvents>();
                EXPECT_TRUE((health && health->ItemOflevel) || (finish && a.AObject->CompareTag("Finish")))
                    << a.AObject->path() << " counts as a kill";
            }
        }
    }
}

// Every objective of every new level completed the way play completes it: targets bitten
// down (fighters beaten first), the crocodile carried into each finish volume. The last
// level opens nothing more.
TEST(Mode0LevelTable, EveryLevelRunsThroughItsObjectivesToTheSuccessPanel) {
    for (int n = 5; n < kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        GameplayScene g;
        Prefs::SetInt("Level", n);
        Prefs::SetInt("UnlockedLevel0", n);
        g.load();
        g.run(6);
        g.tap("Canvas/MissionPanel/OkButton");
        const int objectives = static_cast<int>(ObjectiveHandler::instance->AllObjectives[n].All.size());
        for (int o = 0; o < objectives; ++o) {
            SCOPED_TRACE("objective " + std::to_string(o));
            g.run(2.5);  // the fade makes it current
            ASSERT_EQ(ObjectiveHandler::instance->Progress, o);
            const Objective& objective = ObjectiveHandler::instance->AllObjectives[n].All[o];
            EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), std::to_string(objective.AsociatedObjects.size()));
            auto targets = livingTargets(g);
            if (targets.empty()) {
                ASSERT_EQ(objective.AsociatedObjects.size(), 1u);
                GameObject* finish = objective.AsociatedObjects[0].AObject.get();
                ASSERT_TRUE(finish->activeInHierarchy());
                g.player()->GetComponent<Rigidbody>()->setPosition(finish->transform().position() + Vector3{0, 0.05f, 0});
                g.run(0.5);
                continue;
            }
            EXPECT_EQ(targets.size(), objective.AsociatedObjects.size());
            for (HealthManager* t : targets) {
                if (auto* fighter = t->GetComponent<EnemyAttackAI>()) fighter->MyDamage(100);
                t->AplyDamage(100);
            }
        }
        EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "0");
        g.run(7.5);
        EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
        EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), n == kLevels - 1 ? n : n + 1);
    }
}

}  // namespace
}  // namespace sj::test
