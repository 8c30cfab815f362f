#include "creature/Human_Controller1.h"

#include "creature/AnimalController_Quarv.h"
#include "creature/DamageGiver.h"
#include "level_play/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/JoystickInput.h"
#include "platform/media/Animation.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/physics/Rigidbody.h"

namespace sj {
namespace {

// The stick's side and sprint thresholds compare the axis widened to double with 0.8 in
// double: the float nearest 0.8 (0.800000011...) already counts as beyond it.
constexpr double kStickBeyond = 0.8;

bool beyond(float axis) { return static_cast<double>(axis) > kStickBeyond; }
bool beyondNegative(float axis) { return static_cast<double>(axis) < -kStickBeyond; }

float vertical() { return JoystickInput::GetAxis("Vertical"); }
float horizontal() { return JoystickInput::GetAxis("Horizontal"); }

// Upward push of one attacking frame, a continuous force along the animal's own up.
constexpr float kBitePush = 100;

}  // namespace

void Human_Controller1::Describe(ClassBuilder<Human_Controller1>& c) {
    c.field("moveSpeed", &Human_Controller1::moveSpeed)
        .field("turnSpeed", &Human_Controller1::turnSpeed)
        .field("runSpeed", &Human_Controller1::runSpeed)
        .field("forward", &Human_Controller1::forward)
        .field("backward", &Human_Controller1::backward)
        .field("left", &Human_Controller1::left)
        .field("right", &Human_Controller1::right)
        .field("Person", &Human_Controller1::Person)
        .field("rb", &Human_Controller1::rb)
        .field("inWater", &Human_Controller1::inWater)
        .field("isAttack", &Human_Controller1::isAttack)
        .field("AttackbeforeEat", &Human_Controller1::AttackbeforeEat)
        .field("ismove", &Human_Controller1::ismove)
        .field("isswim", &Human_Controller1::isswim)
        .field("AS", &Human_Controller1::AS)
        .field("Attackclip", &Human_Controller1::Attackclip)
        .field("SwimingClip", &Human_Controller1::SwimingClip)
        .field("walkclip", &Human_Controller1::walkclip)
        .field("Growls", &Human_Controller1::Growls)
        .field("SFX", &Human_Controller1::SFX)
        .field("swimparticle", &Human_Controller1::swimparticle)
        .field("isDead", &Human_Controller1::isDead)
        .field("stopwalk", &Human_Controller1::stopwalk)
        .op("AttCK", &Human_Controller1::AttCK)
        .op("ATK", &Human_Controller1::ATK)
        .op("PlaySound", &Human_Controller1::PlaySound)
        .op("Nullsound", &Human_Controller1::Nullsound)
        .op("StoptheWalk", &Human_Controller1::StoptheWalk)
        .op("StartTheWalk", &Human_Controller1::StartTheWalk)
        .op("Dead", &Human_Controller1::Dead)
        .op("up", &Human_Controller1::up)
        .op("Kick", &Human_Controller1::Kick)
        .op("_downstate", &Human_Controller1::_downstate)
        .routine("wait", &Human_Controller1::wait)
        .routine("wait1", &Human_Controller1::wait1);
}

void Human_Controller1::Awake() { instance = this; }

void Human_Controller1::Start() {
    // Also at start: of several player animals woken with the scene, the one the level
    // keeps active is the one that starts.
    instance = this;
    Person = GetComponent<Animation>();
    if (!Person) Person = GetComponentInChildren<Animation>();
    rb = GetComponent<Rigidbody>();
    AS = GetComponent<AudioSource>();
    SFX = false;
    ismove = false;
    isswim = false;
}

void Human_Controller1::crossFade(const char* clip) {
    if (Person) Person->CrossFade(clip, 0.3f);
}

void Human_Controller1::walkOrSwimClip() { crossFade(inWater ? "swim" : "walk"); }

void Human_Controller1::Update() {
    // Upright: keep the heading, drop any tilt the contacts gave the body.
    Transform& t = transform();
    t.setEulerAngles({0, t.eulerAngles().y, 0});

    // A turn key that went down in a frame without a physics step turns in the next step.
    const long long frame = Time::frameCount();
    if (Input::GetKeyDown(KeyCode::A) && keyAUsedFrame_ != frame) keyAPending_ = true;
    if (Input::GetKeyDown(KeyCode::D) && keyDUsedFrame_ != frame) keyDPending_ = true;

    if (isAttack) {
        crossFade("biteHigh");
        if (rb) rb->AddForce(t.up() * kBitePush, ForceMode::Force);
        if (AS) {
            AS->clip = Attackclip;
            AS->Play();
            AS->loop = true;
        }
        // Scheduled again in every attacking frame and never cancelled: the first ATK ends
        // the attack, and the later ones cut short any attack started in the meantime.
        Invoke("ATK", 0.5f);
        Invoke("Nullsound", 3.0f);
    }
    if (AttackbeforeEat) crossFade("biteHigh");
}

// Steering, once per physics step. Every target is taken from where the body stood at the
// start of the step, and a later rule's target replaces an earlier one: the run axis and
// the sprint beyond 0.8 override walking, and the forward rule overrides backing up.
// A turn in place still ends on "idleStand", which comes after the turn's clip.
void Human_Controller1::FixedUpdate() {
    // Taken before anything else so that a press while eating is spent, not saved up.
    const bool keyA = takeKeyPress(KeyCode::A, keyAUsedFrame_, keyAPending_);
    const bool keyD = takeKeyPress(KeyCode::D, keyDUsedFrame_, keyDPending_);
    if (stopwalk) return;  // eating
    if (!rb) return;
    // An animal steered by the second controller: that one moves and turns it, this one
    // keeps the bite, the eating pause and the death.
    if (auto* other = GetComponent<AnimalController_Quarv>(); other && other->enabled()) return;

    const float dt = Time::deltaTime();
    const Vector3 p = rb->position();
    Transform& t = transform();

    if (vertical() < 0 || backward) {
        rb->MovePosition(p - t.forward() * moveSpeed * dt);
        walkOrSwimClip();
    }
    if (vertical() > 0 || forward) {
        rb->MovePosition(p + t.forward() * moveSpeed * dt);
        walkOrSwimClip();
    }
    movementSound(vertical(), horizontal());
    if (Input::GetAxis("run") > 0) rb->MovePosition(p + t.forward() * runSpeed * dt);
    if (beyondNegative(horizontal()) || keyA || right) {
        t.Rotate({0, -turnSpeed * dt, 0});
        walkOrSwimClip();
    }
    if (beyond(horizontal()) || keyD || left) {
        t.Rotate({0, turnSpeed * dt, 0});
        walkOrSwimClip();
    }
    if (vertical() == 0 && !(JoystickInput::GetAxis("run") > 0)) crossFade("idleStand");
    if (beyond(vertical())) {
        if (inWater) {
            crossFade("swim");
        } else {
            rb->MovePosition(p + t.forward() * runSpeed * dt);
            crossFade("run");
        }
    }
}

// The movement loops. Starting one loop clears the other's flag without stopping it
// first (the new clip replaces the old). SFX, which the body trigger also sets at every
// water or beach crossing, allows the next loop to start.
void Human_Controller1::movementSound(float v, float h) {
    const bool stick = v != 0 || h != 0;
    if (inWater) {
        if (stick && !isswim) {
            if (swimparticle) swimparticle->SetActive(true);
            if (SFX) {
                if (AS) {
                    AS->clip = SwimingClip;
                    AS->Play();
                    AS->loop = true;
                }
                isswim = true;
                ismove = false;
                SFX = false;
            }
        } else if (!stick && isswim) {
            SFX = true;
            if (AS) AS->Stop();
            isswim = false;
            if (swimparticle) swimparticle->SetActive(false);
        }
        return;
    }
    if (swimparticle) swimparticle->SetActive(false);
    if (stick && !ismove && SFX) {
        if (AS) {
            AS->clip = walkclip;
            AS->Play();
            AS->loop = true;
        }
        ismove = true;
        isswim = false;
        SFX = false;
    } else if (!stick && ismove) {
        SFX = true;
        if (AS) AS->Stop();
        ismove = false;
    }
}

// A key press counts for exactly one physics step: a frame at 30 fps holds one or two
// steps, and the key reads as down in all of them.
bool Human_Controller1::takeKeyPress(KeyCode key, long long& usedFrame, bool& pending) {
    const long long frame = Time::frameCount();
    if (pending) {  // a press of an earlier frame; one of this frame is still its own
        pending = false;
        return true;
    }
    if (usedFrame == frame || !Input::GetKeyDown(key)) return false;
    usedFrame = frame;
    return true;
}

void Human_Controller1::AttCK() { isAttack = true; }

void Human_Controller1::ATK() { isAttack = false; }

void Human_Controller1::PlaySound() {
    if (!AS) return;
    AS->clip = Attackclip;
    AS->Play();
    AS->loop = true;
}

void Human_Controller1::Nullsound() {
    if (!AS) return;
    AS->Stop();
    AS->clip = nullptr;
}

void Human_Controller1::setFreeLook(bool on) {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (auto* look = cam->transform().root()->gameObject().GetComponent<FreeLookCamera>())
        look->SetEnabled(on);
}

void Human_Controller1::StoptheWalk() {
    setFreeLook(false);
    crossFade("Crocodile_Eat");
    stopwalk = true;
}

void Human_Controller1::StartTheWalk() {
    setFreeLook(true);
    crossFade("idleStand");
    stopwalk = false;
}

void Human_Controller1::Dead() {
    if (AS && Growls) AS->PlayOneShot(Growls);
    isAttack = false;
    AttackbeforeEat = false;
    isDead = true;
    if (DamageGiver::instance) DamageGiver::instance->StopCoroutine("AttackEnemy");
    if (UiManager::instance) UiManager::instance->ShowRevive();
    SetEnabled(false);
}

void Human_Controller1::up() { crossFade("idleStand"); }

void Human_Controller1::Kick() {
    crossFade("Kick");
    StartCoroutine("wait1", wait1());
}

void Human_Controller1::_downstate() {
    crossFade("Up");
    StartCoroutine("wait", wait());
}

Routine Human_Controller1::wait() {
    co_await WaitForSeconds{2.7f};
    crossFade("idleStand");
}

Routine Human_Controller1::wait1() {
    co_await WaitForSeconds{1.0f};
    crossFade("idleStand");
}

}  // namespace sj
