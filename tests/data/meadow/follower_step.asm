; The follower's Step: a twentieth of a lap of the meadow path every second
; at 30 steps a second, placed where the path is at that fraction.
    push.v self.along
    push.d 0.00166666666
    add.d.v
    pop.v.v self.along
    push.v self.along
    push.d 1
    set.d.v ge
    bf place
    push.v self.along
    push.d 1
    sub.d.v
    pop.v.v self.along
place:
    push.v self.along
    push.i.e 0
    conv.i.v
    call.i path_get_x, 2
    pop.v.v self.x
    push.v self.along
    push.i.e 0
    conv.i.v
    call.i path_get_y, 2
    pop.v.v self.y
    exit.i
