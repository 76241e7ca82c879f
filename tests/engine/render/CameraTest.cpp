/*
 * Checks the camera's conversions between world and screen, its rays, its refusal of bad settings
 * and the choice of the main camera. The fixture builds a runtime whose input module holds a 1080
 * x 1920 screen, then a tagged camera in a tilted pose, and gtest makes all of it anew for each
 * test. Screen points count pixels from the bottom left, with z as the distance ahead along the
 * camera's forward axis. The aspect comes from the input module, so camera results change with
 * that module's screen size.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float epsilon = kEpsilon) {
    EXPECT_NEAR(actual.x, expected.x, epsilon);
    EXPECT_NEAR(actual.y, expected.y, epsilon);
    EXPECT_NEAR(actual.z, expected.z, epsilon);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        runtime_.AddModule(std::make_unique<InputSystem>(glm::vec2(1080, 1920)));
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        // Tilted down onto a table ahead, and turned a little, so no axis is trivial.
        object.transform().SetPosition({1, 12, -9});
        object.transform().SetEulerAngles({40, 15, 5});
        camera_ = &object.AddComponent<Camera>();
    }

    Runtime runtime_;
    Camera* camera_ = nullptr;
};

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePoint) {
    for (bool orthographic : {false, true}) {
        camera_->SetOrthographic(orthographic);
        // The centre, two opposite corners and an inner point, each at its own depth; 0.5 lies
        // just beyond the default near plane at 0.3.
        for (glm::vec3 screen : {glm::vec3(540, 960, 17), glm::vec3(0, 0, 5), glm::vec3(1080, 1920, 40),
                                 glm::vec3(200, 1500, 0.5f)}) {
            const glm::vec3 world = camera_->ScreenToWorldPoint(screen);
            // A hundredth of a pixel: single-precision matrices through a far plane of 1000.
            ExpectNear(camera_->WorldToScreenPoint(world), screen, 0.01f);
        }
    }
}

TEST_F(CameraTest, PointsAheadRightAndUpLandWhereTheyShould) {
    const Transform& t = camera_->transform();
    // Half the height seen 10 units ahead: at the default 60 degrees, 10 * tan(30) is about 5.77.
    // A point that far up lands on the top edge, y = 1920; times the aspect of 0.5625 it is about
    // 3.25, which to the right lands on x = 1080.
    const float halfHeight = 10.0f * std::tan(glm::radians(camera_->fieldOfView() * 0.5f));
    ExpectNear(camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f), {540, 960, 10});
    ExpectNear(camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up() * halfHeight), {540, 1920, 10});
    ExpectNear(camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.right() * halfHeight * camera_->aspect()),
               {1080, 960, 10});
    EXPECT_LT(camera_->WorldToScreenPoint(t.position() - t.forward() * 3.0f).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongForward) {
    const Ray ray = camera_->ScreenPointToRay({540, 960});
    ExpectNear(ray.direction, camera_->transform().forward());
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, camera_->transform().position() + camera_->transform().forward() * camera_->nearClipPlane());

    // An off-centre ray passes through the world point under that pixel.
    const Ray corner = camera_->ScreenPointToRay({100, 1800});
    // The depth of 17 is arbitrary: normalising drops the distance, so a point further along the
    // same pixel would give the same direction.
    const glm::vec3 target = camera_->ScreenToWorldPoint({100, 1800, 17});
    const glm::vec3 toTarget = glm::normalize(target - corner.origin);
    ExpectNear(corner.direction, toTarget);
    EXPECT_NEAR(glm::length(corner.direction), 1.0f, kEpsilon);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    EXPECT_NEAR(camera_->aspect(), 1080.0f / 1920.0f, 1e-6f);
    // Only the input module is told of the new size, so an aspect or projection the camera kept
    // from the old one would fail the checks below.
    runtime_.FindModule<InputSystem>()->SetScreenSize({1920, 1080});
    EXPECT_NEAR(camera_->aspect(), 1920.0f / 1080.0f, 1e-6f);
    ExpectNear(camera_->WorldToScreenPoint(camera_->ScreenToWorldPoint({1900, 20, 17})), {1900, 20, 17});
}

TEST_F(CameraTest, BadSettingsAreRefused) {
    // A zero angle, a near plane beyond the far one and a negative size. A refused call leaves the
    // former values, here the defaults, and the clip planes are refused as a pair.
    camera_->SetFieldOfView(0.0f);
    camera_->SetClipPlanes(5.0f, 1.0f);
    camera_->SetOrthographicSize(-1.0f);
    EXPECT_EQ(camera_->fieldOfView(), 60.0f);
    EXPECT_EQ(camera_->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera_->farClipPlane(), 1000.0f);
    EXPECT_EQ(camera_->orthographicSize(), 5.0f);
    EXPECT_TRUE(runtime_.LogContains("Camera: field of view 0 refused"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera_);

    GameObject& untagged = GameObject::Create("Other");
    untagged.AddComponent<Camera>();
    GameObject& second = GameObject::Create("Second");
    second.SetTag("MainCamera");
    Camera& secondCamera = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);

    // With the first camera disabled the next tagged one takes over. Once that one's object is
    // inactive too, the untagged camera is still enabled but does not count, so the answer is
    // null.
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &secondCamera);
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// main() keeps its answer between calls; each change that can alter it must be seen at once.
TEST_F(CameraTest, MainFollowsEveryChangeThatMatters) {
    GameObject& other = GameObject::Create("Other");
    Camera& otherCamera = other.AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera_);

    camera_->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "retagged away";
    other.SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), &otherCamera) << "retagged in";
    // This camera got its tag last and still wins: the order of enabling decides, not the order of
    // tagging.
    camera_->gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), camera_) << "of two, the one enabled first";

    Destroy(camera_->gameObject());
    EXPECT_EQ(Camera::main(), &otherCamera) << "gone from the Destroy call on";
    runtime_.Frame(1.0f / 60.0f);
    GameObject& late = GameObject::Create("Late");
    late.SetTag(Camera::kMainCameraTag);
    late.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &otherCamera);
}

}  // namespace
}  // namespace engine
