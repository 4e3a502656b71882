// Rays against each collider shape, checked against a reference worked out here in long double
// by marching the ray along the shape's exact distance function (a method of its own, sharing
// nothing with the engine's closed forms): the hit point, normal and distance agree within 0.1 mm,
// and rays that start inside, or miss by a hair, hit nothing.

#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace physicstest {
namespace {

// Rays in these tests are masked to this layer, which keeps the fixture's floor out of the
// results.
constexpr int kTarget = 13;
constexpr double kTolerance = 1e-4;  // metres, and the same for each normal component

using Vec = glm::tvec3<long double>;

enum class Kind { Sphere, Capsule, Box };

// A shape as the test sees it, in world space.
struct Solid {
    Kind kind = Kind::Sphere;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    glm::vec3 scale{1.0f};
    float radius = 0.5f;   // sphere, capsule (object space)
    float height = 2.0f;   // capsule, total (object space)
    // 0, 1 and 2 stand for x, y and z; the value indexes vectors here and is cast to the
    // collider's Direction, so the two numberings must agree.
    int axis = 1;          // capsule
    glm::vec3 size{1.0f};  // box (object space)
};

struct Case {
    const char* name;
    Solid solid;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hits;  // what the case is built to show; the reference must agree
};

// The solid's frame and its exact signed distance, in long double.
class Reference {
public:
    // Folds the scale into the dimensions once, so that the local frame is only turned and shifted
    // and distances in it are still metres.
    explicit Reference(const Solid& s) : solid_(s) {
        // The angles go through the engine's own conversion, so both sides share one rotation
        // order; what is checked independently is the shape geometry.
        const glm::dquat q = glm::dquat(engine::Transform::FromEuler(s.euler));
        rotation_ = glm::tmat3x3<long double>(glm::mat3_cast(q));
        centre_ = Vec(s.position);
        // A negative scale mirrors a shape but does not change its size.
        const glm::dvec3 scale = glm::abs(glm::dvec3(s.scale));
        switch (s.kind) {
            case Kind::Sphere:
                // A sphere stays a sphere under uneven scale and takes the largest factor: radius
                // 0.3 with scale (1, 2, 1) becomes 0.6.
                radius_ = s.radius * std::max({scale.x, scale.y, scale.z});
                break;
            case Kind::Capsule: {
                const int a = s.axis;
                // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0.
                radius_ = s.radius * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
                // Half the segment between the cap centres: height 3 and radius 0.5 give (3 - 1) /
                // 2 = 1. The floor of zero turns a capsule shorter than its own diameter into a
                // sphere.
                half_ = std::max(0.0L, (s.height * scale[a] - 2.0L * radius_) / 2.0L);
                break;
            }
            case Kind::Box:
                // Half extents, as Distance compares them with absolute coordinates: size (2, 1,
                // 0.5) becomes (1, 0.5, 0.25).
                box_ = Vec(glm::dvec3(s.size) * scale) / 2.0L;
                break;
        }
    }

    long double Distance(const Vec& world) const {
        const Vec p = Local(world);
        switch (solid_.kind) {
            case Kind::Sphere:
                return Length(p) - radius_;
            case Kind::Capsule: {
                Vec onAxis(0.0L);
                // Clamping gives the nearest point of the inner segment; beyond its ends that is a
                // cap centre, which is what makes the caps round.
                onAxis[solid_.axis] = std::clamp(p[solid_.axis], -half_, half_);
                return Length(p - onAxis) - radius_;
            }
            case Kind::Box: {
                // For each axis, how far the point lies beyond the face, negative when within.
                // With half extents (1, 0.5, 0.25), the point (1.3, 0.9, 0) gives (0.3, 0.4,
                // -0.25), and the positive parts give a distance of 0.5.
                const Vec d = glm::abs(p) - box_;
                const Vec outside = glm::max(d, Vec(0.0L));
                // The second term matters only inside, where the first is zero: the centre of that
                // same box gives -0.25, the depth below the nearest face.
                return Length(outside) + std::min(std::max({d.x, d.y, d.z}), 0.0L);
            }
        }
        return 0.0L;
    }

    // Outward unit normal at a point on the surface (from outside the shape).
    Vec Normal(const Vec& world) const {
        const Vec p = Local(world);
        Vec n(0.0L);
        switch (solid_.kind) {
            case Kind::Sphere:
                n = p;
                break;
            case Kind::Capsule: {
                Vec onAxis(0.0L);
                onAxis[solid_.axis] = std::clamp(p[solid_.axis], -half_, half_);
                // From the nearest point of the inner segment to the surface point, which is the
                // normal direction on the side and on the caps alike.
                n = p - onAxis;
                break;
            }
            case Kind::Box: {
                // Outside: toward the point from the nearest point of the box; on a face (the
                // march may end exactly on it): that face's axis.
                const Vec d = glm::abs(p) - box_;
                int face = 0;
                for (int i = 0; i < 3; ++i) {
                    // Only axes on which the point lies outside contribute, and copysign restores
                    // the side that abs removed.
                    n[i] = d[i] > 0.0L ? std::copysign(d[i], p[i]) : 0.0L;
                    // Remembers the axis with the largest excess, the face nearest to the point,
                    // for the case handled after the loop.
                    face = d[i] > d[face] ? i : face;
                }
                // With no axis outside, the vector is zero and could not be normalised, so the
                // nearest face supplies the direction.
                if (glm::dot(n, n) == 0.0L) {
                    n[face] = std::copysign(1.0L, p[face]);
                }
                break;
            }
        }
        // A normal is a direction, so it is only turned back to world space and never shifted by
        // the centre.
        return rotation_ * (n / Length(n));
    }

    struct Hit {
        long double distance;
        Vec point;
        Vec normal;
    };

    // Marches from the origin by the distance to the surface, which never steps past it.
    std::optional<Hit> Cast(const Vec& origin, const Vec& direction, long double reach) const {
        // Strictly negative: an origin exactly on the surface is not inside and gives a hit at
        // distance 0.
        if (Distance(origin) < 0.0L) {
            return std::nullopt;  // starts inside
        }
        long double t = 0.0L;
        // The cap on steps guarantees an end, and it is large because steps shrink to the
        // clearance when a ray runs close to a surface: passing 0.1 mm above a plank 4 m long
        // takes about 40000 of them.
        for (int i = 0; i < 2000000 && t <= reach; ++i) {
            // Worked out afresh from t each time, so rounding errors do not build up in the point
            // over thousands of steps.
            const Vec p = origin + direction * t;
            const long double d = Distance(p);
            // Close enough to count as touching, and far below the tolerance used in the
            // comparisons.
            if (d < 1e-12L) {
                return Hit{t, p, Normal(p)};
            }
            t += d;
        }
        return std::nullopt;
    }

private:
    static long double Length(const Vec& v) { return std::sqrt(glm::dot(v, v)); }
    // For a pure rotation the transpose is the inverse, so this undoes the shift and then the
    // turn.
    Vec Local(const Vec& world) const { return glm::transpose(rotation_) * (world - centre_); }

    Solid solid_;
    glm::tmat3x3<long double> rotation_{1.0L};
    Vec centre_{0.0L};
    long double radius_ = 0.0L;
    // Half the length of a capsule's inner segment, caps left out; zero makes it a sphere.
    long double half_ = 0.0L;
    Vec box_{0.0L};
};

class RayShapeTest : public PhysicsTest {
protected:
    // Mirrors a Solid as an engine object with one matching collider on the target layer. The
    // caller destroys the object or leaves it to the runtime.
    engine::GameObject* Build(const Solid& s) {
        engine::GameObject* go = At("target", s.position);
        go->GetTransform()->SetEulerAngles(s.euler);
        go->GetTransform()->SetLocalScale(s.scale);
        go->SetLayer(kTarget);
        switch (s.kind) {
            case Kind::Sphere:
                go->AddComponent<engine::SphereCollider>()->SetRadius(s.radius);
                break;
            case Kind::Capsule: {
                auto* capsule = go->AddComponent<engine::CapsuleCollider>();
                capsule->SetRadius(s.radius);
                capsule->SetHeight(s.height);
                capsule->SetDirection(static_cast<engine::CapsuleCollider::Direction>(s.axis));
                break;
            }
            case Kind::Box:
                go->AddComponent<engine::BoxCollider>()->SetSize(s.size);
                break;
        }
        return go;
    }
};

Solid SphereSolid(glm::vec3 at, float radius, glm::vec3 scale = glm::vec3(1.0f)) {
    Solid s;
    s.kind = Kind::Sphere;
    s.position = at;
    s.radius = radius;
    s.scale = scale;
    return s;
}
// Takes no scale, so it stays at 1 and radius and height are already in metres.
Solid CapsuleSolid(glm::vec3 at, glm::vec3 euler, int axis, float radius, float height) {
    Solid s;
    s.kind = Kind::Capsule;
    s.position = at;
    s.euler = euler;
    s.axis = axis;
    s.radius = radius;
    s.height = height;
    return s;
}
Solid BoxSolid(glm::vec3 at, glm::vec3 euler, glm::vec3 size) {
    Solid s;
    s.kind = Kind::Box;
    s.position = at;
    s.euler = euler;
    s.size = size;
    return s;
}

TEST_F(RayShapeTest, HitsAgreeWithAnExactReference) {
    const glm::vec3 eye(0.0f, 1.6f, 0.0f);
    const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
    const float r = 0.3f;
    // A tenth of a millimetre, used to place rays just on either side of an edge.
    const float hair = 1e-4f;
    const Solid duck = SphereSolid({0.0f, 1.6f, 20.0f}, r);
    const Solid far = SphereSolid({3.0f, 9.0f, 75.0f}, r);
    // The ray for this one passes 0.5 m to the side: outside the plain radius of 0.3, inside the
    // scaled one of 0.6.
    const Solid bigDuck = SphereSolid({0.0f, 1.6f, 20.0f}, r, {1.0f, 2.0f, 1.0f});
    // Reaches from 0.1 to 3.1 in y, so a ray at eye height plus 1.5 m plus a hair just clears the
    // upper cap.
    const Solid upright = CapsuleSolid({0.0f, 1.6f, 10.0f}, {0.0f, 0.0f, 0.0f}, 1, 0.5f, 3.0f);
    const Solid leaning = CapsuleSolid({0.5f, 1.6f, 10.0f}, {0.0f, 20.0f, 30.0f}, 1, 0.4f, 2.5f);
    const Solid lying = CapsuleSolid({0.0f, 1.6f, 10.0f}, {0.0f, 0.0f, 0.0f}, 0, 0.5f, 3.0f);
    const Solid along = CapsuleSolid({0.0f, 1.6f, 10.0f}, {10.0f, 0.0f, 0.0f}, 2, 0.5f, 3.0f);
    const Solid crate = BoxSolid({0.0f, 1.6f, 8.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.5f});
    const Solid turned = BoxSolid({0.3f, 1.4f, 8.0f}, {15.0f, 35.0f, 5.0f}, {1.0f, 2.0f, 0.5f});
    // Its top face lies at 1.0 + 0.6 = 1.6, exactly eye height, so the two parallel rays run just
    // under and just over it.
    const Solid plank = BoxSolid({0.0f, 1.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.2f, 4.0f});
    // Names say what each ray is meant to show. Out of reach, for instance, means a reach of 19.5
    // m against a near surface at 20 - 0.3 = 19.7 m.
    const Case cases[] = {
        {"sphere dead centre", duck, eye, ahead, 100.0f, true},
        {"sphere oblique",
         duck,
         eye + glm::vec3(2.0f, 0.5f, 0.0f),
         {-0.1f, -0.025f, 1.0f},
         100.0f,
         true},
        {"sphere grazing", duck, eye + glm::vec3(r * 0.9999f, 0.0f, 0.0f), ahead, 100.0f, true},
        {"sphere grazing from above", duck, eye + glm::vec3(0.0f, r * 0.999f, 0.0f), ahead, 100.0f,
         true},
        {"sphere missed by a hair", duck, eye + glm::vec3(r + hair, 0.0f, 0.0f), ahead, 100.0f,
         false},
        {"sphere from inside", duck, {0.1f, 1.6f, 20.1f}, ahead, 100.0f, false},
        {"sphere out of reach", duck, eye, ahead, 19.5f, false},
        {"sphere 75 m away", far, eye, glm::vec3(3.1f, 8.85f, 75.0f) - eye, 200.0f, true},
        {"sphere on a stretched object", bigDuck, eye + glm::vec3(0.5f, 0.0f, 0.0f), ahead, 100.0f,
         true},
        {"capsule side", upright, eye + glm::vec3(0.2f, 0.7f, 0.0f), ahead, 100.0f, true},
        {"capsule end cap", upright, {0.2f, 8.0f, 10.1f}, {0.0f, -1.0f, 0.0f}, 100.0f, true},
        {"capsule grazing the side", upright, eye + glm::vec3(0.5f * 0.9999f, 0.3f, 0.0f), ahead,
         100.0f, true},
        {"capsule missed by a hair past a cap", upright, eye + glm::vec3(0.0f, 1.5f + hair, 0.0f),
         ahead, 100.0f, false},
        {"capsule leaning", leaning, eye + glm::vec3(0.3f, 0.9f, 0.0f), ahead, 100.0f, true},
        {"capsule leaning, from inside", leaning, {0.5f, 1.7f, 10.0f}, ahead, 100.0f, false},
        {"capsule along x", lying, eye + glm::vec3(1.2f, 0.1f, 0.0f), ahead, 100.0f, true},
        {"capsule along z, end on", along, eye + glm::vec3(0.1f, 0.0f, 0.0f), ahead, 100.0f, true},
        {"box face", crate, eye + glm::vec3(0.4f, 0.2f, 0.0f), ahead, 100.0f, true},
        {"box turned", turned, eye + glm::vec3(0.1f, -0.2f, 0.0f), ahead, 100.0f, true},
        {"box turned, oblique", turned, {-3.0f, 3.0f, 4.0f}, {0.5f, -0.25f, 0.6f}, 100.0f, true},
        {"box hit a hair inside an edge",
         crate,
         {1.0f - hair, 1.6f, 0.0f},
         {0.0f, 0.0f, 1.0f},
         100.0f,
         true},
        {"box missed by a hair past an edge",
         crate,
         {1.0f + hair, 1.6f, 0.0f},
         ahead,
         100.0f,
         false},
        {"box ray parallel to the top face", plank, {0.0f, 1.6f - hair, 0.0f}, ahead, 100.0f, true},
        {"box ray parallel to the top face, just above",
         plank,
         {0.0f, 1.6f + hair, 0.0f},
         ahead,
         100.0f,
         false},
        {"box from inside", turned, {0.3f, 1.4f, 8.0f}, ahead, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Build(c.solid);
        const Reference reference(c.solid);
        // Only the reference needs a unit direction from here; the engine gets the raw one, so its
        // own normalising is tested along the way.
        const Vec direction = glm::normalize(Vec(c.direction));
        const auto expected = reference.Cast(Vec(c.origin), direction, c.maxDistance);
        // Checks the case itself before the engine is judged: a wrong origin or size in the table
        // fails here and is not blamed on the query.
        ASSERT_EQ(expected.has_value(), c.hits) << "the case is not what it says";

        const auto hit = Physics().Raycast(c.origin, c.direction, c.maxDistance, 1u << kTarget);
        const auto all = Physics().RaycastAll(c.origin, c.direction, c.maxDistance, 1u << kTarget);
        ASSERT_EQ(hit.has_value(), c.hits);
        // The single shape must be listed exactly once, or not at all on a miss.
        ASSERT_EQ(all.size(), c.hits ? 1u : 0u);
        if (c.hits) {
            // Both queries are held to the same reference, so they cannot disagree about distance,
            // point or normal by more than twice the tolerance.
            for (const engine::RaycastHit& h : {*hit, all[0]}) {
                EXPECT_NEAR(h.distance, static_cast<double>(expected->distance), kTolerance);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(h.point[i], static_cast<double>(expected->point[i]), kTolerance)
                        << "point " << i;
                    EXPECT_NEAR(h.normal[i], static_cast<double>(expected->normal[i]), kTolerance)
                        << "normal " << i;
                }
            }
        }
        // The targets share a layer and often a place, so one left standing could block the ray of
        // the next case.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(RayShapeTest, ABodysChildShapesAreEachHitWhereTheyAre) {
    // A compound: two children off the body's pivot, one turned, the body itself turned.
    engine::GameObject* duck = At("duck", {0.0f, 2.0f, 12.0f});
    duck->GetTransform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    // The parent carries the body but no collider; the shapes come from the children alone.
    duck->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    const Solid head = SphereSolid({0.0f, 2.5f, 12.0f}, 0.2f);
    const Solid wing = BoxSolid({0.6f, 2.0f, 12.0f}, {0.0f, 30.0f, 20.0f}, {0.8f, 0.1f, 0.4f});
    for (const Solid& part : {head, wing}) {
        // Built at its world pose and parented afterwards, so the check relies on SetParent
        // keeping that pose; the same Solid can then serve as the world space reference.
        engine::GameObject* go = Build(part);
        go->GetTransform()->SetParent(duck->GetTransform());
    }
    // A second loop, so that each part is measured with the whole compound in place and not while
    // it is still being put together.
    for (const Solid& part : {head, wing}) {
        const Reference reference(part);
        // Starts 10 m in front and a few centimetres off centre, so that the normal on the round
        // head is not simply the reverse of the ray.
        const glm::vec3 origin = part.position - glm::vec3(0.03f, 0.02f, 10.0f);
        const auto expected = reference.Cast(Vec(origin), Vec(0.0L, 0.0L, 1.0L), 100.0L);
        ASSERT_TRUE(expected.has_value());
        const auto hit = Physics().Raycast(origin, {0.0f, 0.0f, 1.0f}, 100.0f, 1u << kTarget);
        ASSERT_TRUE(hit.has_value());
        // The hit has to lead to the parent's body, although the ray struck a child.
        EXPECT_EQ(hit->rigidbody->GetGameObject(), duck);
        EXPECT_NEAR(hit->distance, static_cast<double>(expected->distance), kTolerance);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(hit->normal[i], static_cast<double>(expected->normal[i]), kTolerance);
        }
    }
}

}  // namespace
}  // namespace physicstest
