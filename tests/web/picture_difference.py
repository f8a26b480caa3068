"""How far two screenshots of the same moment lie apart: the mean absolute
difference of their colour channels (0 to 255) and the share of pixels where
some channel is off by more than FAR. Anti-aliasing leaves the first small and
touches few pixels by much; a wrong or misplaced picture raises both."""

from PIL import Image
import numpy

FAR = 64  # a quarter of the range: more than a softened edge, less than another picture


class Difference:
    def __init__(self, mean, far_share, size):
        self.mean = mean
        self.far_share = far_share
        self.size = size

    def within(self, mean, far_share):
        return self.mean <= mean and self.far_share <= far_share

    def __str__(self):
        return (f"mean absolute difference {self.mean:.2f} of 255, {100 * self.far_share:.2f} % of pixels "
                f"off by more than {FAR} ({self.size[0]} x {self.size[1]})")


def difference(first_path, second_path, picture_path=None):
    """The Difference of two PNG files; `picture_path` gets the difference
    brightened four times, to look at. Pictures of other sizes differ wholly."""
    first = Image.open(first_path).convert("RGB")
    second = Image.open(second_path).convert("RGB")
    if first.size != second.size:
        return Difference(255.0, 1.0, first.size)
    apart = numpy.abs(numpy.asarray(first, dtype=numpy.int16) - numpy.asarray(second, dtype=numpy.int16))
    if picture_path:
        Image.fromarray(numpy.minimum(apart * 4, 255).astype(numpy.uint8)).save(picture_path)
    return Difference(float(apart.mean()), float((apart.max(axis=2) > FAR).mean()), first.size)
