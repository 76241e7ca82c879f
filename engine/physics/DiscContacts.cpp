#include "engine/physics/DiscContacts.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Cylinder = DiscContacts::Cylinder;
using Point = DiscContacts::Point;
using Manifold = DiscContacts::Manifold;

// A face within about 3° of facing the other shape touches as a whole, and the curved side
// within about 3° of it; in between, a single rim point touches.
constexpr btScalar kFaceCos = btScalar(0.9986);
constexpr btScalar kSideSin = btScalar(0.0523);
// A face is sampled as a regular octagon on its rim.
constexpr int kFaceSides = 8;
// An axis through edges, corners or rims has to beat a face axis by this much (world units)
// to be taken, so that a resting contact does not flip between nearly equal normals.
constexpr btScalar kAxisPreference = btScalar(1e-3);
// The point of a rim nearest to an edge or another rim: the best of 24 samples, then eight
// rounds of halving steps around it (to about a twentieth of a degree).
constexpr int kCircleSamples = 24;
constexpr int kRefineRounds = 8;
// Features whose closest points are this far apart across the normal, or that close a gap
// this much wider than the axis test measured (units), do not face each other: the axis
// came from the wrong pair of features.
constexpr btScalar kLateralTolerance = btScalar(1e-3);
// How much shallower than the axis test a face manifold may come out (units): an octagon on
// a face tilted by the few degrees allowed misses the deepest rim point by up to 1.4 mm.
constexpr btScalar kFaceSlack = btScalar(2e-3);
// A candidate point this close (units) to one of last step's counts as the same point and
// is preferred by this much (units) when choosing the four to keep.
constexpr btScalar kKeepRadius = btScalar(5e-3);
constexpr btScalar kKeepBonus = btScalar(1e-2);
// An octagon clipped by an octagon has at most 16 corners.
constexpr int kMaxClipped = 2 * kFaceSides + 2;
constexpr btScalar kHalfSqrt2 = btScalar(0.70710678);
constexpr std::array<btScalar, kFaceSides> kOctagonCos{1, kHalfSqrt2, 0, -kHalfSqrt2, -1, -kHalfSqrt2, 0, kHalfSqrt2};
constexpr std::array<btScalar, kFaceSides> kOctagonSin{0, kHalfSqrt2, 1, kHalfSqrt2, 0, -kHalfSqrt2, -1, -kHalfSqrt2};

// What of a shape is extreme along a direction: a face (three or more corners, counter-
// clockwise around its outward normal), an edge (two points) or a single point.
struct Feature {
    std::array<btVector3, kFaceSides> points;
    int count = 0;
    btVector3 normal{0, 0, 0};
    // Directions across a face, fixed in its body.
    btVector3 tangentU{0, 0, 0};
    btVector3 tangentV{0, 0, 0};
};

struct Polygon {
    std::array<btVector3, kMaxClipped> points;
    int count = 0;

    void Add(const btVector3& point) {
        if (count < kMaxClipped) points[static_cast<std::size_t>(count++)] = point;
    }
};

struct PointList {
    std::array<Point, kMaxClipped> points;
    int count = 0;

    void Add(const Point& point) {
        if (count < kMaxClipped) points[static_cast<std::size_t>(count++)] = point;
    }
};

// Last step's points of a pair, in world space now.
struct Kept {
    std::array<btVector3, 4> points;
    int count = 0;

    bool Near(const btVector3& point) const {
        for (int k = 0; k < count; ++k) {
            if ((points[static_cast<std::size_t>(k)] - point).length2() < kKeepRadius * kKeepRadius) return true;
        }
        return false;
    }
};

struct BoxFrame {
    btVector3 center;
    std::array<btVector3, 3> axes;
    btVector3 half;
};

struct Circle {
    btVector3 center;
    btVector3 normal;
    btVector3 radialU;
    btVector3 radialV;
    btScalar radius;
};

// The best axis so far: the one along which the shapes are the least deep into each other.
struct SeparatingAxis {
    btVector3 normal{0, 1, 0};  // from A towards B
    btScalar separation = -BT_LARGE_FLOAT;
    bool found = false;
    bool remembered = false;  // the pair's axis from the last step
};

btScalar Sign(btScalar value) { return value >= 0 ? btScalar(1) : btScalar(-1); }

BoxFrame FrameOf(const DiscContacts::Box& box) {
    const btMatrix3x3& basis = box.pose.getBasis();
    return {box.pose.getOrigin(), {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)}, box.halfExtents};
}

btScalar CylinderExtent(const Cylinder& cylinder, const btVector3& direction) {
    const btScalar along = cylinder.axis.dot(direction);
    const btScalar across = btSqrt(btMax(btScalar(0), btScalar(1) - along * along));
    return cylinder.halfHeight * btFabs(along) + cylinder.radius * across;
}

btScalar BoxExtent(const BoxFrame& box, const btVector3& direction) {
    return box.half.x() * btFabs(box.axes[0].dot(direction)) + box.half.y() * btFabs(box.axes[1].dot(direction)) +
           box.half.z() * btFabs(box.axes[2].dot(direction));
}

btScalar ReachOf(const Cylinder& cylinder) {
    return btSqrt(cylinder.radius * cylinder.radius + cylinder.halfHeight * cylinder.halfHeight);
}

// Circle of the rim on the `side` (+1 or -1 along the axis).
Circle RimOf(const Cylinder& cylinder, btScalar side) {
    return {cylinder.center + cylinder.axis * (cylinder.halfHeight * side), cylinder.axis, cylinder.radialU,
            cylinder.radialV, cylinder.radius};
}

btVector3 ClosestOnCircle(const Circle& circle, const btVector3& point) {
    btVector3 radial = point - circle.center;
    radial -= circle.normal * circle.normal.dot(radial);
    const btScalar length2 = radial.length2();
    radial = length2 < btScalar(1e-12) ? circle.radialU : radial / btSqrt(length2);
    return circle.center + radial * circle.radius;
}

// Where two curves touch, the normal is square to both tangents: far steadier than the line
// between two nearly touching closest points, which swings with the least error in either.
btVector3 TangentOf(const Circle& circle, const btVector3& point) {
    return circle.normal.cross(point - circle.center);
}

btScalar DistanceToCircle2(const Circle& circle, const btVector3& point) {
    const btVector3 offset = point - circle.center;
    const btScalar height = offset.dot(circle.normal);
    const btScalar across = btSqrt(btMax(btScalar(0), offset.length2() - height * height));
    return height * height + (across - circle.radius) * (across - circle.radius);
}

// The point of `circle` where `cost` (of a point) is least. Samples the circle, then refines
// around the best sample by rotating with halving steps.
struct CircleTables {
    std::array<btScalar, kCircleSamples> sampleCos;
    std::array<btScalar, kCircleSamples> sampleSin;
    std::array<btScalar, kRefineRounds> stepCos;
    std::array<btScalar, kRefineRounds> stepSin;
};

const CircleTables& Tables() {
    static const CircleTables tables = [] {
        CircleTables made{};
        for (std::size_t k = 0; k < kCircleSamples; ++k) {
            const btScalar angle = SIMD_2_PI * btScalar(k) / btScalar(kCircleSamples);
            made.sampleCos[k] = btCos(angle);
            made.sampleSin[k] = btSin(angle);
        }
        btScalar step = SIMD_2_PI / btScalar(kCircleSamples);
        for (std::size_t round = 0; round < kRefineRounds; ++round) {
            step *= btScalar(0.5);
            made.stepCos[round] = btCos(step);
            made.stepSin[round] = btSin(step);
        }
        return made;
    }();
    return tables;
}

template <class Cost>
btVector3 MinimizeOnCircle(const Circle& circle, const Cost& cost) {
    const CircleTables& tables = Tables();
    auto at = [&circle](btScalar cosine, btScalar sine) {
        return circle.center + (circle.radialU * cosine + circle.radialV * sine) * circle.radius;
    };
    btScalar bestCos = 1;
    btScalar bestSin = 0;
    btScalar bestCost = BT_LARGE_FLOAT;
    for (std::size_t k = 0; k < kCircleSamples; ++k) {
        const btScalar value = cost(at(tables.sampleCos[k], tables.sampleSin[k]));
        if (value < bestCost) {
            bestCost = value;
            bestCos = tables.sampleCos[k];
            bestSin = tables.sampleSin[k];
        }
    }
    for (std::size_t round = 0; round < kRefineRounds; ++round) {
        const btScalar stepCos = tables.stepCos[round];
        const btScalar stepSin = tables.stepSin[round];
        const btScalar baseCos = bestCos;
        const btScalar baseSin = bestSin;
        for (btScalar turn : {btScalar(-1), btScalar(1)}) {
            const btScalar cosine = baseCos * stepCos - baseSin * stepSin * turn;
            const btScalar sine = baseSin * stepCos + baseCos * stepSin * turn;
            const btScalar value = cost(at(cosine, sine));
            if (value < bestCost) {
                bestCost = value;
                bestCos = cosine;
                bestSin = sine;
            }
        }
    }
    return at(bestCos, bestSin);
}

btVector3 ClosestOnSegment(const btVector3& from, const btVector3& to, const btVector3& point) {
    const btVector3 span = to - from;
    const btScalar length2 = span.length2();
    if (length2 < btScalar(1e-12)) return from;
    return from + span * btClamped((point - from).dot(span) / length2, btScalar(0), btScalar(1));
}

// Closest points of segments [p0, p1] and [q0, q1] (either may be a single point).
void ClosestBetweenSegments(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                            btVector3& onP, btVector3& onQ) {
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    constexpr btScalar kTiny = btScalar(1e-12);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= kTiny && e <= kTiny) {
        onP = p0;
        onQ = q0;
        return;
    }
    if (a <= kTiny) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > kTiny ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// Measures the shapes along `direction` (turned to point from A to B) and keeps it when it
// separates them more, or overlaps them less, than the best so far by `preference`.
template <class ExtentA, class ExtentB>
void TryAxis(SeparatingAxis& best, btVector3 direction, const btVector3& centerAToB, btScalar preference,
             const ExtentA& extentA, const ExtentB& extentB) {
    const btScalar length2 = direction.length2();
    if (length2 < btScalar(1e-10)) return;
    direction /= btSqrt(length2);
    btScalar along = centerAToB.dot(direction);
    if (along < 0) {
        direction = -direction;
        along = -along;
    }
    const btScalar separation = along - extentA(direction) - extentB(direction);
    if (best.found && separation <= best.separation + preference) return;
    best = {direction, separation, true, false};
}

Feature CylinderSupport(const Cylinder& cylinder, const btVector3& direction) {
    Feature feature;
    const btScalar along = cylinder.axis.dot(direction);
    if (btFabs(along) > kFaceCos) {
        const btScalar side = Sign(along);
        const btVector3 faceCenter = cylinder.center + cylinder.axis * (cylinder.halfHeight * side);
        feature.normal = cylinder.axis * side;
        feature.tangentU = cylinder.radialU;
        feature.tangentV = cylinder.radialV;
        // Mirrored on the lower face, so both run counter-clockwise around their normal.
        for (std::size_t k = 0; k < kFaceSides; ++k) {
            const btVector3 radial = cylinder.radialU * kOctagonCos[k] + cylinder.radialV * (kOctagonSin[k] * side);
            feature.points[k] = faceCenter + radial * cylinder.radius;
        }
        feature.count = kFaceSides;
        return feature;
    }
    const btVector3 radial = (direction - cylinder.axis * along).normalized();
    const btVector3 rim = cylinder.center + radial * cylinder.radius;
    if (btFabs(along) < kSideSin) {
        feature.points[0] = rim + cylinder.axis * cylinder.halfHeight;
        feature.points[1] = rim - cylinder.axis * cylinder.halfHeight;
        feature.count = 2;
        return feature;
    }
    feature.points[0] = rim + cylinder.axis * (cylinder.halfHeight * Sign(along));
    feature.count = 1;
    return feature;
}

Feature BoxSupport(const BoxFrame& box, const btVector3& direction) {
    const std::array<btScalar, 3> local{box.axes[0].dot(direction), box.axes[1].dot(direction),
                                        box.axes[2].dot(direction)};
    std::size_t major = 0;
    for (std::size_t k = 1; k < 3; ++k) {
        if (btFabs(local[k]) > btFabs(local[major])) major = k;
    }
    const std::size_t i = (major + 1) % 3;
    const std::size_t j = (major + 2) % 3;
    const bool flatI = btFabs(local[i]) < kSideSin;
    const bool flatJ = btFabs(local[j]) < kSideSin;
    Feature feature;
    const btVector3 towardMajor = box.axes[major] * (box.half[static_cast<int>(major)] * Sign(local[major]));
    const btVector3 spanI = box.axes[i] * box.half[static_cast<int>(i)];
    const btVector3 spanJ = box.axes[j] * box.half[static_cast<int>(j)];
    if (flatI && flatJ) {
        const btVector3 center = box.center + towardMajor;
        const btScalar turn = Sign(local[major]);
        feature.normal = box.axes[major] * turn;
        feature.tangentU = box.axes[i];
        feature.tangentV = box.axes[j];
        feature.points[0] = center + spanI + spanJ;
        feature.points[1] = center + spanI * (-turn) + spanJ * turn;
        feature.points[2] = center - spanI - spanJ;
        feature.points[3] = center + spanI * turn + spanJ * (-turn);
        feature.count = 4;
        return feature;
    }
    const btVector3 alongI = spanI * Sign(local[i]);
    const btVector3 alongJ = spanJ * Sign(local[j]);
    if (flatI || flatJ) {
        const btVector3 base = box.center + towardMajor + (flatI ? alongJ : alongI);
        const btVector3 span = flatI ? spanI : spanJ;
        feature.points[0] = base + span;
        feature.points[1] = base - span;
        feature.count = 2;
        return feature;
    }
    feature.points[0] = box.center + towardMajor + alongI + alongJ;
    feature.count = 1;
    return feature;
}

// Keeps what of `shape` lies on the inner side of the plane through `origin` facing `inward`.
void ClipByPlane(const Polygon& shape, const btVector3& origin, const btVector3& inward, Polygon& out) {
    out.count = 0;
    if (shape.count <= 2) {
        const btVector3& from = shape.points[0];
        const btVector3& to = shape.points[static_cast<std::size_t>(shape.count - 1)];
        const btScalar dFrom = (from - origin).dot(inward);
        const btScalar dTo = (to - origin).dot(inward);
        if (dFrom < 0 && dTo < 0) return;
        if (shape.count == 1) {
            out.Add(from);
            return;
        }
        out.Add(dFrom >= 0 ? from : from + (to - from) * (dFrom / (dFrom - dTo)));
        out.Add(dTo >= 0 ? to : from + (to - from) * (dFrom / (dFrom - dTo)));
        return;
    }
    for (int k = 0; k < shape.count; ++k) {
        const btVector3& current = shape.points[static_cast<std::size_t>(k)];
        const btVector3& next = shape.points[static_cast<std::size_t>((k + 1) % shape.count)];
        const btScalar dCurrent = (current - origin).dot(inward);
        const btScalar dNext = (next - origin).dot(inward);
        if (dCurrent >= 0) out.Add(current);
        if ((dCurrent >= 0) != (dNext >= 0)) out.Add(current + (next - current) * (dCurrent / (dCurrent - dNext)));
    }
}

// The incident feature cut down to the prism over the reference face.
void ClipToFace(const Feature& incident, const Feature& reference, Polygon& out) {
    Polygon spare;
    Polygon* from = &out;
    Polygon* to = &spare;
    from->count = 0;
    for (int k = 0; k < incident.count; ++k) from->Add(incident.points[static_cast<std::size_t>(k)]);
    for (int k = 0; k < reference.count && from->count > 0; ++k) {
        const btVector3& origin = reference.points[static_cast<std::size_t>(k)];
        const btVector3& next = reference.points[static_cast<std::size_t>((k + 1) % reference.count)];
        ClipByPlane(*from, origin, reference.normal.cross(next - origin), *to);
        std::swap(from, to);
    }
    if (from != &out) out = *from;
}

btScalar Deepest(const PointList& found) {
    btScalar deepest = BT_LARGE_FLOAT;
    for (int k = 0; k < found.count; ++k) deepest = btMin(deepest, found.points[static_cast<std::size_t>(k)].distance);
    return deepest;
}

// At most four of the points: the extremes along two directions fixed in a body. Picking by
// depth or area instead changes the choice with every wobble of a resting coin, and each
// new point loses the impulse the solver had warm-started it with; for the same reason a
// point near one of `kept` (last step's, in world space) wins a near tie.
void Reduce(const PointList& found, const btVector3& tangentU, const btVector3& tangentV, const Kept& kept,
            Manifold& out) {
    out.count = 0;
    if (found.count <= Manifold::kCapacity) {
        for (int k = 0; k < found.count; ++k) {
            out.points[static_cast<std::size_t>(k)] = found.points[static_cast<std::size_t>(k)];
        }
        out.count = found.count;
        return;
    }
    std::array<int, 4> extremes{0, 0, 0, 0};
    std::array<btScalar, 4> reach{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    for (int k = 0; k < found.count; ++k) {
        const Point& candidate = found.points[static_cast<std::size_t>(k)];
        const btVector3& point = candidate.pointOnB;
        const btScalar bonus = kept.Near(point + candidate.normalOnB * candidate.distance) ? kKeepBonus : 0;
        const std::array<btScalar, 4> along{point.dot(tangentU), -point.dot(tangentU), point.dot(tangentV),
                                            -point.dot(tangentV)};
        for (std::size_t e = 0; e < 4; ++e) {
            if (along[e] + bonus > reach[e]) {
                reach[e] = along[e] + bonus;
                extremes[e] = k;
            }
        }
    }
    for (int k : extremes) {
        const Point& chosen = found.points[static_cast<std::size_t>(k)];
        bool taken = false;
        for (int earlier = 0; earlier < out.count; ++earlier) {
            taken = taken || out.points[static_cast<std::size_t>(earlier)].pointOnB == chosen.pointOnB;
        }
        if (!taken) out.points[static_cast<std::size_t>(out.count++)] = chosen;
    }
}

// Neither feature is a face: a rim point or the curved side against an edge, a corner or
// another rim. The depth is the one the axis test measured. Returns false when the features
// do not face each other across the normal, unless `lastResort`: then the one point is where
// they come closest (an edge's end instead may lie across the table from the coin, and an
// impulse there spins it deeper in).
bool EdgeContacts(const Feature& fa, const Feature& fb, const SeparatingAxis& axis, bool lastResort, Manifold& out) {
    const btVector3 normalOnB = -axis.normal;
    const btVector3& a0 = fa.points[0];
    const btVector3& a1 = fa.points[static_cast<std::size_t>(fa.count - 1)];
    const btVector3& b0 = fb.points[0];
    const btVector3& b1 = fb.points[static_cast<std::size_t>(fb.count - 1)];
    out.count = 0;
    btVector3 onA;
    btVector3 onB;
    ClosestBetweenSegments(a0, a1, b0, b1, onA, onB);
    const btVector3 gap = onB - onA;
    // Apart, the true gap lies between the axis test's (a lower bound) and the distance of
    // these two surface points (an upper one).
    const bool facing = axis.separation >= 0
                            ? gap.length() - axis.separation <= kLateralTolerance
                            : (gap - axis.normal * gap.dot(axis.normal)).length2() <=
                                  kLateralTolerance * kLateralTolerance;
    if (!facing) {
        if (!lastResort) return false;
        out.points[0] = {onB, normalOnB, axis.separation};
        out.count = 1;
        return true;
    }
    if (fa.count == 2 && fb.count == 2) {
        const btVector3 direction = (a1 - a0).normalized();
        const btVector3 other = (b1 - b0).normalized();
        if (btFabs(direction.dot(other)) > btScalar(0.99)) {
            // Parallel sides (coins lying side by side): the overlap of the two segments.
            const btScalar length = (a1 - a0).length();
            const btScalar t0 = (b0 - a0).dot(direction);
            const btScalar t1 = (b1 - a0).dot(direction);
            const btScalar low = btMax(btScalar(0), btMin(t0, t1));
            const btScalar high = btMin(length, btMax(t0, t1));
            if (high > low) {
                for (btScalar t : {low, high}) {
                    const btVector3 point = ClosestOnSegment(b0, b1, a0 + direction * t);
                    out.points[static_cast<std::size_t>(out.count++)] = {point, normalOnB, axis.separation};
                }
                return true;
            }
        }
    }
    out.points[0] = {onB, normalOnB, axis.separation};
    out.count = 1;
    return true;
}

btVector3 CentreOf(const Feature& feature) {
    btVector3 sum(0, 0, 0);
    for (int k = 0; k < feature.count; ++k) sum += feature.points[static_cast<std::size_t>(k)];
    return sum / btScalar(feature.count);
}

// The point of a feature's outline nearest to `point`.
btVector3 NearestOn(const Feature& feature, const btVector3& point) {
    btVector3 nearest = feature.points[0];
    const int sides = feature.count > 2 ? feature.count : 1;
    for (int k = 0; k < sides; ++k) {
        const btVector3& from = feature.points[static_cast<std::size_t>(k)];
        const btVector3& to = feature.points[static_cast<std::size_t>((k + 1) % feature.count)];
        const btVector3 candidate = ClosestOnSegment(from, to, point);
        if ((candidate - point).length2() < (nearest - point).length2()) nearest = candidate;
    }
    return nearest;
}

// Contacts of the features along the axis. Returns false, with no points, when they do not
// face each other (the axis test lacked the axis of the features that really meet) unless
// `lastResort`, which keeps one point then: a missing point lets a coin sink.
bool BuildManifold(const Feature& fa, const Feature& fb, const SeparatingAxis& axis, btScalar maxDistance,
                   bool lastResort, const Kept& kept, Manifold& out) {
    out.count = 0;
    const bool faceA = fa.count >= 3;
    const bool faceB = fb.count >= 3;
    if (!faceA && !faceB) return EdgeContacts(fa, fb, axis, lastResort, out);
    // Of two faces the one squarer to the normal is the reference; B wins near-ties, so that
    // a coin on a table or on another coin keeps one reference from step to step.
    constexpr btScalar kReferenceTie = btScalar(0.01);
    const bool referenceIsB =
        faceB && (!faceA || btFabs(fb.normal.dot(axis.normal)) + kReferenceTie >= btFabs(fa.normal.dot(axis.normal)));
    const Feature& reference = referenceIsB ? fb : fa;
    const Feature& incident = referenceIsB ? fa : fb;
    Polygon clipped;
    ClipToFace(incident, reference, clipped);
    if (clipped.count == 0 && !lastResort) return false;
    PointList found;
    for (int k = 0; k < clipped.count; ++k) {
        const btVector3& point = clipped.points[static_cast<std::size_t>(k)];
        const btScalar distance = (point - reference.points[0]).dot(reference.normal);
        if (distance > maxDistance) continue;
        if (referenceIsB) {
            found.Add({point - reference.normal * distance, reference.normal, distance});
        } else {
            found.Add({point, -reference.normal, distance});
        }
    }
    if (clipped.count == 0) {
        const btVector3 point = NearestOn(incident, CentreOf(reference));
        const btVector3 onB = referenceIsB ? point + axis.normal * axis.separation : point;
        found.Add({onB, -axis.normal, axis.separation});
    }
    // Faces are taken within a few degrees of the normal, so the part of the incident face
    // or edge over the reference face may miss the point that made the axis: then something
    // else (a rim, an edge's end) is nearer, and the axis is not the contact's.
    if (!lastResort && found.count > 0 && Deepest(found) > axis.separation + kFaceSlack) return false;
    const Feature& tangents = faceA && faceB ? incident : reference;
    Reduce(found, tangents.tangentU, tangents.tangentV, kept, out);
    return true;
}

// Axes through the box's edges and corners that the cylinder can reach: rim against edge,
// rim against corner, and the curved side against a corner.
template <class ExtentA, class ExtentB>
void TryBoxCorners(const Cylinder& a, const BoxFrame& box, const btVector3& d, btScalar maxDistance,
                   SeparatingAxis& best, const ExtentA& extentA, const ExtentB& extentB) {
    const btScalar reach = ReachOf(a) + maxDistance;
    const btScalar reach2 = reach * reach;
    const std::array<Circle, 2> rims{RimOf(a, 1), RimOf(a, -1)};
    for (std::size_t free = 0; free < 3; ++free) {
        const std::size_t i = (free + 1) % 3;
        const std::size_t j = (free + 2) % 3;
        const btVector3 span = box.axes[free] * box.half[static_cast<int>(free)];
        for (btScalar si : {btScalar(-1), btScalar(1)}) {
            for (btScalar sj : {btScalar(-1), btScalar(1)}) {
                const btVector3 middle = box.center + box.axes[i] * (box.half[static_cast<int>(i)] * si) +
                                         box.axes[j] * (box.half[static_cast<int>(j)] * sj);
                const btVector3 from = middle - span;
                const btVector3 to = middle + span;
                if ((ClosestOnSegment(from, to, a.center) - a.center).length2() > reach2) continue;
                for (const Circle& rim : rims) {
                    const btVector3 onRim = MinimizeOnCircle(
                        rim, [&](const btVector3& p) { return (ClosestOnSegment(from, to, p) - p).length2(); });
                    TryAxis(best, TangentOf(rim, onRim).cross(span), d, kAxisPreference, extentA, extentB);
                    TryAxis(best, ClosestOnSegment(from, to, onRim) - onRim, d, kAxisPreference, extentA, extentB);
                }
            }
        }
    }
    for (btScalar sx : {btScalar(-1), btScalar(1)}) {
        for (btScalar sy : {btScalar(-1), btScalar(1)}) {
            for (btScalar sz : {btScalar(-1), btScalar(1)}) {
                const btVector3 corner = box.center + box.axes[0] * (box.half.x() * sx) +
                                         box.axes[1] * (box.half.y() * sy) + box.axes[2] * (box.half.z() * sz);
                const btVector3 offset = corner - a.center;
                if (offset.length2() > reach2) continue;
                for (const Circle& rim : rims) {
                    TryAxis(best, corner - ClosestOnCircle(rim, corner), d, kAxisPreference, extentA, extentB);
                }
                TryAxis(best, offset - a.axis * a.axis.dot(offset), d, kAxisPreference, extentA, extentB);
            }
        }
    }
}

// Axes through the rims of two tilted cylinders: rim against rim, rim against curved side.
template <class ExtentA, class ExtentB>
void TryRims(const Cylinder& a, const Cylinder& b, const btVector3& d, SeparatingAxis& best, const ExtentA& extentA,
             const ExtentB& extentB) {
    const std::array<Circle, 2> rimsA{RimOf(a, 1), RimOf(a, -1)};
    const std::array<Circle, 2> rimsB{RimOf(b, 1), RimOf(b, -1)};
    for (const Circle& rimA : rimsA) {
        for (const Circle& rimB : rimsB) {
            const btVector3 onA = MinimizeOnCircle(rimA, [&](const btVector3& p) { return DistanceToCircle2(rimB, p); });
            const btVector3 onB = ClosestOnCircle(rimB, onA);
            TryAxis(best, TangentOf(rimA, onA).cross(TangentOf(rimB, onB)), d, kAxisPreference, extentA, extentB);
            TryAxis(best, onB - onA, d, kAxisPreference, extentA, extentB);
        }
    }
    // The rim point nearest the other's axis line presses into its curved side, along the
    // side's normal there. (Past the side's ends a rim meets a rim, tried above.)
    auto rimAgainstSide = [&](const Circle& rim, const Cylinder& other) {
        const auto offAxis = [&other](const btVector3& p) {
            const btVector3 offset = p - other.center;
            return offset - other.axis * other.axis.dot(offset);
        };
        const btVector3 onRim = MinimizeOnCircle(rim, [&](const btVector3& p) { return offAxis(p).length2(); });
        TryAxis(best, offAxis(onRim), d, kAxisPreference, extentA, extentB);
    };
    for (const Circle& rim : rimsA) rimAgainstSide(rim, b);
    for (const Circle& rim : rimsB) rimAgainstSide(rim, a);
}

btVector3 ToWorld(const Cylinder& frame, const btVector3& local) {
    return frame.radialU * local.x() + frame.axis * local.y() + frame.radialV * local.z();
}

btVector3 ToLocal(const Cylinder& frame, const btVector3& world) {
    return {world.dot(frame.radialU), world.dot(frame.axis), world.dot(frame.radialV)};
}

// The remembered axis still wins and the gap along it hardly changed: the pair rests as it
// did, and the features found by last step's search still meet.
bool StillHolds(const SeparatingAxis& best, const DiscContacts::Hint& hint) {
    constexpr btScalar kDrift = btScalar(5e-4);
    return best.remembered && btFabs(best.separation - hint.separation) < kDrift;
}

// Keeps the pair's axis for the next step whatever path the test leaves by.
class Remember {
public:
    Remember(const Cylinder& frame, const SeparatingAxis& best, const Manifold& out, DiscContacts::Hint& hint)
        : frame_(frame), best_(best), out_(out), hint_(hint) {
        kept_.count = hint.keptCount;
        for (int k = 0; k < hint.keptCount; ++k) {
            kept_.points[static_cast<std::size_t>(k)] =
                frame.center + ToWorld(frame, hint.kept[static_cast<std::size_t>(k)]);
        }
    }
    Remember(const Remember&) = delete;
    Remember& operator=(const Remember&) = delete;
    ~Remember() {
        hint_.valid = best_.found;
        hint_.keptCount = out_.count;
        for (int k = 0; k < out_.count; ++k) {
            const Point& point = out_.points[static_cast<std::size_t>(k)];
            const btVector3 onA = point.pointOnB + point.normalOnB * point.distance;
            hint_.kept[static_cast<std::size_t>(k)] = ToLocal(frame_, onA - frame_.center);
        }
        if (!best_.found) return;
        hint_.localAxis = ToLocal(frame_, best_.normal);
        hint_.separation = best_.separation;
    }

    const Kept& kept() const { return kept_; }

private:
    const Cylinder& frame_;
    const SeparatingAxis& best_;
    const Manifold& out_;
    DiscContacts::Hint& hint_;
    Kept kept_;
};

}  // namespace

DiscContacts::Cylinder DiscContacts::Cylinder::From(const btTransform& pose, int upAxis, btScalar radius,
                                                    btScalar halfHeight) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 axis = basis.getColumn(upAxis);
    const btVector3 radialU = basis.getColumn((upAxis + 1) % 3);
    return {pose.getOrigin(), axis, radialU, axis.cross(radialU), radius, halfHeight};
}

DiscContacts::Cylinder DiscContacts::Cylinder::From(const btTransform& pose, const btCylinderShape& shape) {
    const int upAxis = shape.getUpAxis();
    return From(pose, upAxis, shape.getRadius(), shape.getHalfExtentsWithMargin()[upAxis]);
}

btVector3 DiscContacts::Cylinder::Support(const btVector3& direction) const {
    const btScalar along = axis.dot(direction);
    const btVector3 face = center + axis * (halfHeight * Sign(along));
    // Nearly face-on, what is left across the axis is mostly rounding and need not lie across
    // it (scaled up to the radius it pointed anywhere, and a flat coin on a slope read 2 cm
    // deep): it is taken out of the axis once more, and under a ten-thousandth the face's
    // middle is the answer (the rim lies less than 4e-5 beyond it then).
    btVector3 across = direction - axis * along;
    across -= axis * axis.dot(across);
    const btScalar length2 = across.length2();
    return length2 < btScalar(1e-8) ? face : face + across * (radius / btSqrt(length2));
}

void DiscContacts::CylinderBox(const Cylinder& a, const Box& b, btScalar maxDistance, Hint& hint, Manifold& out) {
    out.count = 0;
    const BoxFrame box = FrameOf(b);
    const btVector3 d = box.center - a.center;
    auto extentA = [&a](const btVector3& n) { return CylinderExtent(a, n); };
    auto extentB = [&box](const btVector3& n) { return BoxExtent(box, n); };
    SeparatingAxis best;
    const Remember remember(a, best, out, hint);
    if (hint.valid) {
        TryAxis(best, ToWorld(a, hint.localAxis), d, 0, extentA, extentB);
        best.remembered = true;
        if (best.separation > maxDistance) return;
    }
    for (const btVector3& axis : box.axes) TryAxis(best, axis, d, 0, extentA, extentB);
    TryAxis(best, a.axis, d, 0, extentA, extentB);
    if (best.separation > maxDistance) return;
    for (const btVector3& axis : box.axes) TryAxis(best, axis.cross(a.axis), d, kAxisPreference, extentA, extentB);
    if (best.separation > maxDistance) return;
    // The common case (a coin on a face) ends here: the features facing each other along the
    // axis prove it is the contact's. Only a coin at an edge or a corner needs more axes.
    if (BuildManifold(CylinderSupport(a, best.normal), BoxSupport(box, -best.normal), best, maxDistance,
                      StillHolds(best, hint), remember.kept(), out)) {
        return;
    }
    TryBoxCorners(a, box, d, maxDistance, best, extentA, extentB);
    if (best.separation > maxDistance) return;
    BuildManifold(CylinderSupport(a, best.normal), BoxSupport(box, -best.normal), best, maxDistance, true, remember.kept(),
                  out);
}

void DiscContacts::CylinderCylinder(const Cylinder& a, const Cylinder& b, btScalar maxDistance, Hint& hint,
                                    Manifold& out) {
    out.count = 0;
    const btVector3 d = b.center - a.center;
    const btScalar reach = ReachOf(a) + ReachOf(b) + maxDistance;
    if (d.length2() > reach * reach) return;
    auto extentA = [&a](const btVector3& n) { return CylinderExtent(a, n); };
    auto extentB = [&b](const btVector3& n) { return CylinderExtent(b, n); };
    SeparatingAxis best;
    const Remember remember(a, best, out, hint);
    // False when these axes prove the pair apart.
    const auto tryFacesAndSides = [&] {
        TryAxis(best, a.axis, d, 0, extentA, extentB);
        TryAxis(best, b.axis, d, 0, extentA, extentB);
        if (best.separation > maxDistance) return false;
        TryAxis(best, a.axis.cross(b.axis), d, kAxisPreference, extentA, extentB);
        TryAxis(best, d - a.axis * a.axis.dot(d), d, kAxisPreference, extentA, extentB);
        TryAxis(best, d - b.axis * b.axis.dot(d), d, kAxisPreference, extentA, extentB);
        return best.separation <= maxDistance;
    };
    if (hint.valid) {
        TryAxis(best, ToWorld(a, hint.localAxis), d, 0, extentA, extentB);
        best.remembered = true;
        if (best.separation > maxDistance) return;
    }
    if (!tryFacesAndSides()) return;
    // A rim on a face or sides side by side end here; rims meeting rims need more axes.
    if (BuildManifold(CylinderSupport(a, best.normal), CylinderSupport(b, -best.normal), best, maxDistance, false,
                      remember.kept(), out)) {
        return;
    }
    // The remembered axis may hold its place by the preference alone while the pair rolls on
    // (coins side by side, pushed along each other): its features no longer meet, and taken
    // anyway they touched at one rim point off the line of centres. The test starts over as
    // for a new pair, which most often ends on these axes before the rims are searched; a
    // pair resting as it did, whose axis came from that search, keeps it.
    if (best.remembered) {
        const SeparatingAxis remembered = best;
        const bool holds = StillHolds(best, hint);
        best = {};
        if (!tryFacesAndSides()) return;
        if (BuildManifold(CylinderSupport(a, best.normal), CylinderSupport(b, -best.normal), best, maxDistance, false,
                          remember.kept(), out)) {
            return;
        }
        if (holds) {
            best = remembered;
            BuildManifold(CylinderSupport(a, best.normal), CylinderSupport(b, -best.normal), best, maxDistance, true,
                          remember.kept(), out);
            return;
        }
    }
    TryRims(a, b, d, best, extentA, extentB);
    if (best.separation > maxDistance) return;
    BuildManifold(CylinderSupport(a, best.normal), CylinderSupport(b, -best.normal), best, maxDistance, true,
                  remember.kept(), out);
}

void DiscContacts::CylinderPlane(const Cylinder& a, const Plane& b, btScalar maxDistance, Manifold& out) {
    out.count = 0;
    const btScalar height = a.center.dot(b.normal) - b.constant;
    if (height - CylinderExtent(a, b.normal) > maxDistance) return;
    const Feature feature = CylinderSupport(a, -b.normal);
    PointList found;
    for (int k = 0; k < feature.count; ++k) {
        const btVector3& point = feature.points[static_cast<std::size_t>(k)];
        const btScalar distance = point.dot(b.normal) - b.constant;
        if (distance <= maxDistance) found.Add({point - b.normal * distance, b.normal, distance});
    }
    Reduce(found, a.radialU, a.radialV, Kept{}, out);
}

}  // namespace engine
