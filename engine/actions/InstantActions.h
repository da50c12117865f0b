#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Takes no time: does its work once, on its first step, and is done.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double advance(double dt) override;
    void update(float t) override;

  protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // The work; runs at most once per start, with a target.
    virtual void execute() = 0;

  private:
    void fire();

    bool done_ = false;
};

// Calls a function, typically to start the next leg of an animation once the last ends.
class CallFunc : public ActionInstant {
  public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    RefPtr<Action> clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

class Show : public ActionInstant {
  public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override { return create(); }

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override { return create(); }

  protected:
    void execute() override;
};

// Mirrors a sprite left to right; other nodes are left as they are.
class FlipX : public ActionInstant {
  public:
    static RefPtr<FlipX> create(bool flip);
    explicit FlipX(bool flip) : flip_(flip) {}
    RefPtr<Action> clone() const override { return create(flip_); }

  protected:
    void execute() override;

  private:
    bool flip_;
};

// Mirrors a sprite top to bottom; other nodes are left as they are.
class FlipY : public ActionInstant {
  public:
    static RefPtr<FlipY> create(bool flip);
    explicit FlipY(bool flip) : flip_(flip) {}
    RefPtr<Action> clone() const override { return create(flip_); }

  protected:
    void execute() override;

  private:
    bool flip_;
};

// Puts the node at a position in its parent's space.
class Place : public ActionInstant {
  public:
    static RefPtr<Place> create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    RefPtr<Action> clone() const override { return create(position_); }

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

}  // namespace engine
